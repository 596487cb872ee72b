/*
 * Sets the application font to one 9-point face, falling back through substitutions and a family
 * list when it is missing.
 */
#include "ui/AppFont.h"

#include <QApplication>
#include <QFont>

void ApplyProgramFont(QApplication& app)
{
    const QString face = QStringLiteral("굴림체");
    QFont::insertSubstitutions(
        face, {QStringLiteral("NanumGothicCoding"), QStringLiteral("NanumGothic")});
    QFont font(face, 9);
    font.setFamilies({face, QStringLiteral("NanumGothicCoding"), QStringLiteral("NanumGothic")});
    app.setFont(font);
}

#include "maintenance/PasswordChange.h"

#include "app/LoginPassword.h"
#include "store/Cp949.h"
#include "store/Database.h"
#include "store/TdmData.h"

namespace PasswordChange {

Refusal check(const QString& password, const QString& repeated)
{
    if (password.isEmpty() || repeated.isEmpty())
        return {QStringLiteral("입력하지 않은 곳이 있습니다")};
    const auto notice = [](const QString& text) {
        return Refusal{text, Refusal::Field::None, Refusal::Box::Notice};
    };
    if (password != repeated)
        return notice(QStringLiteral("입력한 암호가 서로 맞지 않습니다."));
    // A password saved for automatic login is kept in the settings file as CP949 bytes, and the
    // login field takes only so many of them: a password beyond either could not log in again.
    bool encodable = true;
    const int bytes = static_cast<int>(Cp949::encode(password, &encodable).size());
    if (!encodable)
        return notice(QStringLiteral("설정 파일에 저장할 수 없는 문자가 암호에 있습니다.\r\n\r\n"
                                     "다른 암호를 입력해 주십시오."));
    if (bytes > LoginPassword::MaxBytes)
        return notice(
            QStringLiteral("암호는 %1바이트까지 입력할 수 있습니다.").arg(LoginPassword::MaxBytes));
    return {};
}

void store(TdmData& dm, const QString& password)
{
    const QString hashed = LoginPassword::hash(password);
    Transaction transaction(dm.cnData);
    Query& q = dm.qrPass;
    q.close();
    q.setSql(QStringLiteral("Delete from Pass_Table "));
    q.exec();
    q.setSql(QStringLiteral("Insert Into Pass_Table (Pass) "));
    q.addLine(QStringLiteral("Values(:CN1) "));
    q.setText(QStringLiteral("CN1"), hashed);
    q.exec();
    transaction.commit();
}

} // namespace PasswordChange

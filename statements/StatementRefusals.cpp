/*
 * Builds the Korean texts shown when a file cannot be read. Each text names the cause and what to
 * choose instead, and cannotOpen() appends the reason it is given.
 */
#include "statements/StatementRefusals.h"

namespace StatementRefusals {

QString notStatement()
{
    return QStringLiteral("카드사나 은행의 거래내역 파일(.xlsx, .xls, .csv)이 아닙니다. "
                          "카드사나 은행 홈페이지에서 내려받은 파일을 선택하세요.");
}

QString damaged()
{
    return QStringLiteral("파일이 손상되어 읽을 수 없습니다. "
                          "카드사나 은행 홈페이지에서 거래내역을 다시 내려받아 선택하세요.");
}

QString passwordProtected()
{
    return QStringLiteral("암호가 걸린 파일입니다. 엑셀에서 열어 암호를 지운 뒤 "
                          "다른 이름으로 저장한 파일을 선택하세요.");
}

QString tooLarge()
{
    return QStringLiteral("파일이 너무 커서 읽지 않았습니다. "
                          "거래내역의 기간을 줄여 다시 내려받은 파일을 선택하세요.");
}

QString unknownEncoding()
{
    return QStringLiteral("글자를 읽을 수 없는 파일입니다. "
                          "UTF-8이나 CP949(한글 완성형)로 저장한 CSV 파일을 선택하세요.");
}

QString empty()
{
    return QStringLiteral("빈 파일입니다. 거래내역이 들어 있는 파일을 선택하세요.");
}

QString cannotOpen(const QString& reason)
{
    // StatementFiles::read passes either a fixed note or QFile's errorString() as the reason.
    return QStringLiteral("파일을 열 수 없습니다: %1").arg(reason);
}

} // namespace StatementRefusals

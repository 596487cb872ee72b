#pragma once

#include <QString>
#include <QStringList>

// Place names as card and bank statements write them ("(주)이마트 성수점", "GS25 역삼점",
// "쿠팡 1234567"), brought to one form so that the same place is recognised however a statement
// or an earlier entry spells it.
namespace PlaceNames {

// The words of a name: NFKC form, letter case folded, company marks ("(주)", "㈜", "주식회사")
// and punctuation gone, words of digits only dropped, then a last word naming a branch
// ("강남역점", "종로지점", "본점") and the digits closing a Hangul word.
QStringList words(const QString& content);

// The words joined without blanks: "스타벅스 강남역점" and "스타 벅스" are both "스타벅스".
QString normalised(const QString& content);

// Two contents name the same place: equal normalised names, one containing the other, or a
// word of two or more letters in common.
bool similar(const QString& a, const QString& b);

} // namespace PlaceNames

#pragma once

#include <QString>

#include <functional>

// A transfer keeps its two accounts in one column as "from>to". Account names stored before
// ">" was refused in them make that text ambiguous, so it is split only where both halves are
// existing accounts, and only when exactly one such split exists.
namespace TransferPair {

inline constexpr char16_t Separator = u'>';

using IsAccount = std::function<bool(const QString&)>;

struct Split {
    enum class Outcome {
        Clear,     // exactly one split names two existing accounts
        Ambiguous, // more than one does
        Unknown,   // none does (an account is gone, or the text holds no ">")
    };
    Outcome outcome = Outcome::Unknown;
    QString from;
    QString to;

    bool isClear() const { return outcome == Outcome::Clear; }
};

QString joined(const QString& from, const QString& to);

// The text a transfer shows as its minor category.
QString shown(const QString& from, const QString& to);

Split split(const QString& pair, const IsAccount& isAccount);

// Whether the pair may name the account on either side, under any reading: what a delete must
// treat as a use.
bool mayName(const QString& pair, const QString& name);

// A new account name must not hold the separator: stored transfers could not be told apart.
bool isAllowedName(const QString& name);

} // namespace TransferPair

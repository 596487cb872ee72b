#pragma once

#include <QString>

// Why a change to the master data was refused: the text shown to the user and the input it
// concerns, so the window can put the focus there. An empty message means the change was made.
struct Refusal {
    enum class Field { None, Name, Number };

    QString message;
    Field field = Field::None;

    explicit operator bool() const { return !message.isEmpty(); }
};

// A name of blanks only is no name: categories, accounts and cards are refused as if empty.
inline bool isBlankName(const QString& name)
{
    return name.trimmed().isEmpty();
}

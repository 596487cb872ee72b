#pragma once

#include <QString>

// Why an action was refused, the one shape every rule class answers with: the text shown to the
// user, the input it concerns (so the window can put the focus there) and the box it is shown in
// (Dialogs::refuse). An empty message means the action was not refused.
struct Refusal {
    enum class Field { None, Name, Number };
    enum class Box {
        Plain,  // titled with the program's name: a field to fill or correct
        Notice, // titled "알림": the input is complete but cannot be taken
    };

    QString message;
    Field field = Field::None;
    Box box = Box::Plain;

    explicit operator bool() const { return !message.isEmpty(); }
};

// A name of blanks only is no name: categories, accounts and cards are refused as if empty.
inline bool isBlankName(const QString& name)
{
    return name.trimmed().isEmpty();
}

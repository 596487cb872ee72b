#pragma once

#include <QString>
#include <stdexcept>

// A text that is not an amount or a date. Its message is shown in the standard error box.
class ParseError : public std::runtime_error {
public:
    explicit ParseError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

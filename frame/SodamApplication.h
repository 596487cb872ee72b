#pragma once

#include <QApplication>

// An error that escapes an event handler is shown in the standard error box and the program
// goes on, instead of ending it.
class SodamApplication : public QApplication {
    Q_OBJECT
public:
    SodamApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

#pragma once

#include "store/Refusal.h"

#include <memory>
#include <QColor>
#include <QString>

class QWidget;

// Every message box and standard dialog of the program is asked of one service. The program
// installs the Qt one; tests install a recording, scripted one (tests/support/ScriptedDialogs).
class DialogService {
public:
    enum class Icon { None, Information, Warning, Error, Question };
    enum class Buttons { Ok, OkCancel, YesNo };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~DialogService() = default;

    virtual Answer message(QWidget* parent, const QString& title, const QString& text, Icon icon,
                           Buttons buttons) = 0;
    // Empty text when the user cancels. Does not ask about replacing an existing file: the
    // caller asks (Dialogs::confirm) once it knows the name it will write.
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& dir,
                                 const QString& filter) = 0;
    // The same for a ";;"-separated list of file types; chosenFilter gets the type the user
    // chose (left empty by services that cannot tell).
    virtual QString saveFileNameWithFilter(QWidget* parent, const QString& title,
                                           const QString& dir, const QString& filters,
                                           QString& chosenFilter);
    virtual QString openFileName(QWidget* parent, const QString& title, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString folder(QWidget* parent, const QString& title, const QString& dir) = 0;
    // Invalid colour when the user cancels.
    virtual QColor color(QWidget* parent, const QColor& initial) = 0;

    static DialogService& instance();
    // Replaces the service; returns the one it replaced.
    static std::unique_ptr<DialogService> install(std::unique_ptr<DialogService> service);
};

// The program's message conventions, all through DialogService::instance().
namespace Dialogs {
// Validation refusal: plain box titled with the application title, OK only.
void plain(QWidget* parent, const QString& text);
// Result or notice: titled "알림" with the information icon.
void notice(QWidget* parent, const QString& text);
// Refusal titled "알림" with the error icon.
void noticeError(QWidget* parent, const QString& text);
// A rule's refusal, in the box it names.
void refuse(QWidget* parent, const Refusal& refusal);
// The standard error box for errors no handler catches.
void error(QWidget* parent, const QString& text);
// OK / Cancel confirmation; true only for OK.
bool confirm(QWidget* parent, const QString& title, const QString& text,
             DialogService::Icon icon = DialogService::Icon::Question);
} // namespace Dialogs

// Runs a handler body; a StoreError, ParseError or other std::exception that escapes it is
// shown in the standard error box and the handler stops there, as for any uncaught error. A
// StoreError is told as notDone ("자료를 저장하지 못했습니다.") with SQLite's text below it.
template <typename F> void guarded(QWidget* parent, const QString& notDone, F&& body);
template <typename F> void guarded(QWidget* parent, F&& body);

#include "ui/Guarded.h"

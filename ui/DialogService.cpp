/*
 * Routes every message box and file, folder and colour dialog through one replaceable
 * DialogService held in a function-local static, which starts as a Qt-backed implementation.
 * QtDialogService maps the service's Icon, Buttons and Answer enums onto QMessageBox and passes
 * file requests to QFileDialog with overwrite confirmation switched off. install swaps the held
 * service and hands back the previous one, so a caller can put it back later. The Dialogs
 * functions fix each convention's title, icon and buttons, and each of them goes through
 * instance().
 */
#include "ui/DialogService.h"

#include "store/AppTitle.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace {

class QtDialogService final : public DialogService {
public:
    Answer message(QWidget* parent, const QString& title, const QString& text, Icon icon,
                   Buttons buttons) override
    {
        // Texts carry Windows line breaks; a lone '\r' must not reach the label.
        QString shown = text;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QMessageBox box(toQtIcon(icon), title, shown, QMessageBox::NoButton, parent);
        // Plain text, so a message containing '<' or markup-like text is shown literally rather
        // than read as rich text.
        box.setTextFormat(Qt::PlainText);
        switch (buttons) {
        case Buttons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case Buttons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        }
        // exec returns the standard button that closed the box; any result other than Ok, Yes or
        // No, such as the Cancel button, is reported as Answer::Cancel.
        switch (box.exec()) {
        case QMessageBox::Ok:
            return Answer::Ok;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
        }
    }

    QString saveFileName(QWidget* parent, const QString& title, const QString& dir,
                         const QString& filter) override
    {
        // The caller completes the name (an extension) and then asks about replacing the
        // file it will really write, through this service.
        return QFileDialog::getSaveFileName(parent, title, dir, filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    }

    // Overrides the base default so the Qt dialog fills chosenFilter with the file type the user
    // picked in the dialog.
    QString saveFileNameWithFilter(QWidget* parent, const QString& title, const QString& dir,
                                   const QString& filters, QString& chosenFilter) override
    {
        return QFileDialog::getSaveFileName(parent, title, dir, filters, &chosenFilter,
                                            QFileDialog::DontConfirmOverwrite);
    }

    QString openFileName(QWidget* parent, const QString& title, const QString& dir,
                         const QString& filter) override
    {
        return QFileDialog::getOpenFileName(parent, title, dir, filter);
    }

    QString folder(QWidget* parent, const QString& title, const QString& dir) override
    {
        return QFileDialog::getExistingDirectory(parent, title, dir);
    }

    QColor color(QWidget* parent, const QColor& initial) override
    {
        return QColorDialog::getColor(initial, parent);
    }

private:
    // Icon::None falls out of the switch to NoIcon; each other value has its own QMessageBox icon.
    static QMessageBox::Icon toQtIcon(Icon icon)
    {
        switch (icon) {
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Warning:
            return QMessageBox::Warning;
        case Icon::Error:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::None:
            break;
        }
        return QMessageBox::NoIcon;
    }
};

// The Qt service is created on first use. Returning the owning pointer by reference lets install
// move out of the same slot and into it.
std::unique_ptr<DialogService>& current()
{
    static std::unique_ptr<DialogService> service = std::make_unique<QtDialogService>();
    return service;
}

} // namespace

// Default for services that cannot report the chosen type: chosenFilter is cleared and the whole
// filter list is passed to saveFileName.
QString DialogService::saveFileNameWithFilter(QWidget* parent, const QString& title,
                                              const QString& dir, const QString& filters,
                                              QString& chosenFilter)
{
    chosenFilter.clear();
    return saveFileName(parent, title, dir, filters);
}

// A reference kept across install points at the object install hands back, which lives only as
// long as the caller keeps that pointer.
DialogService& DialogService::instance()
{
    return *current();
}

std::unique_ptr<DialogService> DialogService::install(std::unique_ptr<DialogService> service)
{
    // The old service is moved out and returned rather than destroyed, so the caller can reinstall
    // it afterwards.
    std::unique_ptr<DialogService> old = std::move(current());
    current() = std::move(service);
    return old;
}

namespace Dialogs {

void plain(QWidget* parent, const QString& text)
{
    DialogService::instance().message(parent, AppTitle, text, DialogService::Icon::None,
                                      DialogService::Buttons::Ok);
}

void notice(QWidget* parent, const QString& text)
{
    DialogService::instance().message(parent, QStringLiteral("알림"), text,
                                      DialogService::Icon::Information, DialogService::Buttons::Ok);
}

void noticeError(QWidget* parent, const QString& text)
{
    DialogService::instance().message(parent, QStringLiteral("알림"), text,
                                      DialogService::Icon::Error, DialogService::Buttons::Ok);
}

void refuse(QWidget* parent, const Refusal& refusal)
{
    // An empty refusal shows nothing, so callers can pass a rule's result without testing it
    // first.
    if (!refusal)
        return;
    // Box::Notice gets the information box titled "알림"; every other box value gets the plain box
    // with the application title.
    if (refusal.box == Refusal::Box::Notice)
        notice(parent, refusal.message);
    else
        plain(parent, refusal.message);
}

void error(QWidget* parent, const QString& text)
{
    DialogService::instance().message(parent, AppTitle, text, DialogService::Icon::Error,
                                      DialogService::Buttons::Ok);
}

bool confirm(QWidget* parent, const QString& title, const QString& text, DialogService::Icon icon)
{
    // Only an explicit OK counts; Cancel or any other answer returns false.
    return DialogService::instance().message(parent, title, text, icon,
                                             DialogService::Buttons::OkCancel) ==
           DialogService::Answer::Ok;
}

} // namespace Dialogs

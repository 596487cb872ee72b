#pragma once

#include "ui/DialogService.h"

#include <deque>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// The test dialog service, installed for the lifetime of the object (the previous service comes
// back after). Records every box; every box, OK-only notices included, and every file, folder
// and colour dialog takes the next queued answer (answer(Answer::Ok) for a notice). A box with
// no answer queued is recorded as unexpected and answered OK, Cancel or No.
// When the object ends, the test fails if a box came unexpected or an answer is left unused; so
// make it in the test or in init() and end it by cleanup(), never once for the whole case.
class ScriptedDialogs final : public DialogService {
public:
    enum class Mode { Strict };

    struct Shown {
        QString kind; // "message", "save", "open", "folder", "color"
        QString title;
        QString text; // a message's text; a file dialog's filter
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
    };

    explicit ScriptedDialogs(Mode mode = Mode::Strict);
    ~ScriptedDialogs() override;

    // Queue answers in the order the boxes will ask.
    ScriptedDialogs& answer(Answer a);
    ScriptedDialogs& answerFile(const QString& path); // save/open/folder; "" for cancel
    // A save dialog with file types: the name and the file type chosen.
    ScriptedDialogs& answerFile(const QString& path, const QString& chosenFilter);
    ScriptedDialogs& answerColor(const QColor& color);

    const std::vector<Shown>& shown() const { return m_shown; }
    QStringList texts() const; // texts of every message box, in order
    QString lastText() const;  // "" when none
    const Shown* last() const;
    void clear() { m_shown.clear(); }
    int unexpected() const { return m_unexpected; }
    int unusedAnswers() const { return static_cast<int>(m_answers.size()); }
    // QVERIFY-friendly: no unexpected box and no unused answer.
    bool allAnswered() const { return m_unexpected == 0 && m_answers.empty(); }

    Answer message(QWidget* parent, const QString& title, const QString& text, Icon icon,
                   Buttons buttons) override;
    QString saveFileName(QWidget*, const QString& title, const QString&, const QString&) override;
    QString saveFileNameWithFilter(QWidget*, const QString& title, const QString&,
                                   const QString& filters, QString& chosenFilter) override;
    QString openFileName(QWidget*, const QString& title, const QString&, const QString&) override;
    QString folder(QWidget*, const QString& title, const QString&) override;
    QColor color(QWidget*, const QColor& initial) override;

private:
    QVariant takeAnswer();
    void recordUnexpected(const QString& what);
    void checkSameTest(const QString& what);
    QString takeFile(const QString& kind, const QString& title, const QString& filter,
                     QString* chosenFilter = nullptr);
    std::vector<Shown> m_shown;
    std::deque<QVariant> m_answers;
    int m_unexpected = 0;
    QStringList m_unexpectedBoxes;
    QByteArray m_testFunction; // the test the object was made for
    DialogService* m_self = nullptr;
    std::unique_ptr<DialogService> m_previous;
};

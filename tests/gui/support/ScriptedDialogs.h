#pragma once

#include "ui/DialogService.h"

#include <deque>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// The test dialog service. Records every box; boxes that ask (OK/Cancel, Yes/No) and file,
// folder and colour dialogs take the next queued answer. A box that asks with no answer queued
// is recorded as unexpected and answered Cancel. Installed for the lifetime of the object; the
// previous service comes back after.
// Lenient: boxes with only an OK button are answered OK at once.
// Strict: every box, OK-only ones included, takes a queued answer (answer(Answer::Ok) for a
// notice), and the test fails when the object ends with an unexpected box or an unused answer.
class ScriptedDialogs final : public DialogService {
public:
    enum class Mode { Lenient, Strict };

    struct Shown {
        QString kind; // "message", "save", "open", "folder", "color"
        QString title;
        QString text;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
    };

    explicit ScriptedDialogs(Mode mode = Mode::Lenient);
    ~ScriptedDialogs() override;

    // Queue answers in the order the boxes will ask.
    ScriptedDialogs& answer(Answer a);
    ScriptedDialogs& answerFile(const QString& path); // save/open/folder; "" for cancel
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
    QString openFileName(QWidget*, const QString& title, const QString&, const QString&) override;
    QString folder(QWidget*, const QString& title, const QString&) override;
    QColor color(QWidget*, const QColor& initial) override;

private:
    QVariant takeAnswer();
    QString takeFile(const QString& kind, const QString& title);
    std::vector<Shown> m_shown;
    std::deque<QVariant> m_answers;
    int m_unexpected = 0;
    Mode m_mode = Mode::Lenient;
    QStringList m_unexpectedBoxes;
    DialogService* m_self = nullptr;
    std::unique_ptr<DialogService> m_previous;
};

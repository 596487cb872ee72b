/*
 * Stands in for the application's dialog service during one test. Each box or file, folder or
 * colour dialog is recorded in m_shown and answered from the front of a FIFO of answers queued by
 * answer…(). Each answer is kept as a QVariant whose type says which kind of dialog may take it:
 * an int for a message, a string for a file name, a string pair for a name with a file type, a
 * colour. An answer of the wrong type, or no answer at all, counts the box as unexpected. When the
 * object ends, the previous service comes back and the test fails if anything was unexpected or
 * left unused.
 */
#include "support/ScriptedDialogs.h"

#include <QStringList>
#include <QTest>

namespace {
// A do-nothing owner handle so the service can be installed while the test object owns it.
class Forwarder final : public DialogService {
public:
    explicit Forwarder(DialogService& target) : m_target(target) {}
    // Each call passes straight on to the scripted object, which stays owned by the test while the
    // service holds only this forwarder.
    Answer message(QWidget* p, const QString& t, const QString& x, Icon i, Buttons b) override
    {
        return m_target.message(p, t, x, i, b);
    }
    QString saveFileName(QWidget* p, const QString& t, const QString& d, const QString& f) override
    {
        return m_target.saveFileName(p, t, d, f);
    }
    QString saveFileNameWithFilter(QWidget* p, const QString& t, const QString& d, const QString& f,
                                   QString& chosen) override
    {
        return m_target.saveFileNameWithFilter(p, t, d, f, chosen);
    }
    QString openFileName(QWidget* p, const QString& t, const QString& d, const QString& f) override
    {
        return m_target.openFileName(p, t, d, f);
    }
    QString folder(QWidget* p, const QString& t, const QString& d) override
    {
        return m_target.folder(p, t, d);
    }
    QColor color(QWidget* p, const QColor& c) override { return m_target.color(p, c); }

private:
    DialogService& m_target;
};
} // namespace

// The test function is remembered as the object is made; outside any test function it is kept as
// "". Installing returns the service that was active, kept so the destructor can put it back.
ScriptedDialogs::ScriptedDialogs(Mode)
    : m_testFunction(QTest::currentTestFunction() ? QTest::currentTestFunction() : "")
{
    m_previous = DialogService::install(std::make_unique<Forwarder>(*this));
}

ScriptedDialogs::~ScriptedDialogs()
{
    // The previous service comes back before any failure is reported, so later tests never reach
    // this object.
    DialogService::install(std::move(m_previous));
    // A test that failed already has said why; its unused answers would only add noise.
    if (allAnswered() || QTest::currentTestFailed())
        return;
    QString why;
    if (!m_unexpectedBoxes.isEmpty())
        why += QStringLiteral("unexpected boxes: ") + m_unexpectedBoxes.join(QStringLiteral(" | "));
    // The message then holds the unexpected boxes first and the count of unused answers after
    // them.
    if (!m_answers.empty())
        why += QStringLiteral(" %1 answer(s) left unused").arg(m_answers.size());
    QTest::qFail(qPrintable(why), __FILE__, __LINE__);
}

ScriptedDialogs& ScriptedDialogs::answer(Answer a)
{
    // A message's answer is kept as an int, which is the type message() looks for.
    m_answers.emplace_back(QVariant::fromValue(static_cast<int>(a)));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerFile(const QString& path)
{
    m_answers.emplace_back(QVariant::fromValue(path));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerFile(const QString& path, const QString& chosenFilter)
{
    // The name and the file type travel as one two-item list, which only a dialog offering file
    // types accepts.
    m_answers.emplace_back(QVariant::fromValue(QStringList{path, chosenFilter}));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerColor(const QColor& color)
{
    m_answers.emplace_back(QVariant::fromValue(color));
    return *this;
}

QStringList ScriptedDialogs::texts() const
{
    QStringList result;
    for (const Shown& s : m_shown) {
        if (s.kind == QStringLiteral("message"))
            result << s.text;
    }
    return result;
}

QString ScriptedDialogs::lastText() const
{
    const QStringList all = texts();
    return all.isEmpty() ? QString() : all.last();
}

const ScriptedDialogs::Shown* ScriptedDialogs::last() const
{
    return m_shown.empty() ? nullptr : &m_shown.back();
}

// Answers are taken first in, first out. With none left, an empty QVariant comes back, and no
// dialog accepts its type, so the box counts as unexpected.
QVariant ScriptedDialogs::takeAnswer()
{
    if (m_answers.empty())
        return {};
    QVariant v = m_answers.front();
    m_answers.pop_front();
    return v;
}

void ScriptedDialogs::recordUnexpected(const QString& what)
{
    ++m_unexpected;
    m_unexpectedBoxes << what;
}

// Answers queued for one test must not be spent in the next one, or its unused answers would
// go unnoticed: a box shown in another test than the one the object was made for is unexpected.
void ScriptedDialogs::checkSameTest(const QString& what)
{
    const char* now = QTest::currentTestFunction();
    // With no test function running there is nothing to compare, so nothing is recorded.
    if (now && m_testFunction != now)
        recordUnexpected(
            QStringLiteral("%1 (scripted dialogs of %2 still in use in %3)")
                .arg(what, QString::fromLatin1(m_testFunction), QString::fromLatin1(now)));
}

DialogService::Answer ScriptedDialogs::message(QWidget*, const QString& title, const QString& text,
                                               Icon icon, Buttons buttons)
{
    // The box is recorded before its answer is looked at, so texts() and last() include boxes that
    // came unexpected.
    m_shown.push_back({QStringLiteral("message"), title, text, icon, buttons});
    checkSameTest(text);
    const QVariant v = takeAnswer();
    // A queued answer of another type is spent here anyway, so it turns up as an unexpected box
    // and not as an unused answer.
    if (v.typeId() != QMetaType::Int) {
        recordUnexpected(text);
        // The default answer refuses where it can: OK for a notice, No for a Yes/No question,
        // Cancel for the other button sets.
        if (buttons == Buttons::Ok)
            return Answer::Ok;
        return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
    return static_cast<Answer>(v.toInt());
}

QString ScriptedDialogs::takeFile(const QString& kind, const QString& title, const QString& filter,
                                  QString* chosenFilter)
{
    // A file dialog keeps its filter in the text field, and its buttons are recorded as OK/Cancel.
    m_shown.push_back({kind, title, filter, Icon::None, Buttons::OkCancel});
    checkSameTest(kind + QStringLiteral(" dialog ") + title);
    const QVariant v = takeAnswer();
    // A name with a file type answers only a dialog that offers file types.
    if (chosenFilter && v.typeId() == QMetaType::QStringList) {
        // A missing second item leaves the chosen type empty.
        const QStringList answer = v.toStringList();
        *chosenFilter = answer.value(1);
        return answer.value(0);
    }
    // A file-type pair given to a dialog without file types fails this test as well, so it counts
    // as unexpected.
    if (v.typeId() != QMetaType::QString) {
        recordUnexpected(kind + QStringLiteral(" dialog ") + title);
        return {};
    }
    return v.toString();
}

QString ScriptedDialogs::saveFileName(QWidget*, const QString& title, const QString&,
                                      const QString& filter)
{
    return takeFile(QStringLiteral("save"), title, filter);
}

QString ScriptedDialogs::saveFileNameWithFilter(QWidget*, const QString& title, const QString&,
                                                const QString& filters, QString& chosenFilter)
{
    // The chosen type is cleared first, so a plain name answer leaves it empty.
    chosenFilter.clear();
    return takeFile(QStringLiteral("save"), title, filters, &chosenFilter);
}

QString ScriptedDialogs::openFileName(QWidget*, const QString& title, const QString&,
                                      const QString& filter)
{
    return takeFile(QStringLiteral("open"), title, filter);
}

QString ScriptedDialogs::folder(QWidget*, const QString& title, const QString&)
{
    return takeFile(QStringLiteral("folder"), title, {});
}

QColor ScriptedDialogs::color(QWidget*, const QColor&)
{
    m_shown.push_back(
        {QStringLiteral("color"), QString(), QString(), Icon::None, Buttons::OkCancel});
    const QVariant v = takeAnswer();
    // A colour dialog is not compared with the test function; only the answer's type is checked.
    if (v.typeId() != QMetaType::QColor) {
        recordUnexpected(QStringLiteral("colour dialog"));
        return {};
    }
    return v.value<QColor>();
}

#include "ui/MoneyEdit.h"

#include "store/Money.h"
#include "store/Presentation.h"

#include <cmath>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QValidator>

namespace {

// Number of characters other than separators in text[from..].
int significantAfter(const QString& text, int from)
{
    int n = 0;
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text[i] != u',')
            ++n;
    }
    return n;
}

// Reads every edit: refuses what is not an amount of the field's kind or too long, and
// otherwise rewrites the text with separators. The caret keeps the characters to its right,
// which stay put when separators or leading zeros change on its left.
class MoneyValidator final : public QValidator {
public:
    explicit MoneyValidator(MoneyEdit* edit) : QValidator(edit), m_edit(edit) {}

    State validate(QString& input, int& pos) const override
    {
        QString normal;
        if (!normalize(input, normal))
            return Invalid;
        const int right = significantAfter(input, pos);
        input = normal;
        pos = static_cast<int>(input.size());
        for (int i = 0; i <= input.size(); ++i) {
            if (significantAfter(input, i) == right) {
                pos = i;
                break;
            }
        }
        return Acceptable;
    }

    bool normalize(const QString& input, QString& out) const
    {
        QString raw = input;
        raw.remove(u',');
        raw.remove(QRegularExpression(QStringLiteral("\\s")));
        static const QRegularExpression re(QStringLiteral(R"(^(-?)(\d*)(\.?)(\d*)$)"));
        const QRegularExpressionMatch m = re.match(raw);
        if (!m.hasMatch())
            return false;
        const QString sign = m.captured(1);
        QString integer = m.captured(2);
        const bool point = !m.captured(3).isEmpty();
        const QString fraction = m.captured(4);
        if (!sign.isEmpty() && !m_edit->signAllowed())
            return false;
        if (point && m_edit->decimals() <= 0)
            return false;
        if (fraction.size() > m_edit->decimals())
            return false;
        while (integer.size() > 1 && integer.startsWith(u'0'))
            integer.remove(0, 1);
        if (integer.isEmpty() && point)
            integer = QStringLiteral("0");
        out = sign + groupDigits(integer) + (point ? u'.' + fraction : QString());
        return out.size() <= m_edit->maxChars();
    }

private:
    static QString groupDigits(const QString& digits)
    {
        QString out;
        const qsizetype n = digits.size();
        for (qsizetype i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0)
                out += u',';
            out += digits[i];
        }
        return out;
    }

    MoneyEdit* m_edit;
};

} // namespace

MoneyEdit::MoneyEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new MoneyValidator(this));
    setText(QStringLiteral("0"));
    connect(this, &QLineEdit::textChanged, this, &MoneyEdit::textChangedSinceLoad);
    // A user's edit counts even when it leaves the same text (a "100" typed over "100").
    connect(this, &QLineEdit::textEdited, this, [this] { m_loaded.reset(); });
}

void MoneyEdit::textChangedSinceLoad()
{
    if (!m_loading)
        m_loaded.reset();
}

void MoneyEdit::loadValue(double stored)
{
    setValue(stored);
    m_loaded = RoundToCent(stored);
}

QString MoneyEdit::amountText() const
{
    return m_loaded ? FormatAmount(*m_loaded, 2) : text();
}

void MoneyEdit::setDecimals(int decimals)
{
    m_decimals = qBound(0, decimals, 15);
    reformat();
}

void MoneyEdit::setMaxChars(int chars)
{
    m_maxChars = chars;
    reformat();
}

void MoneyEdit::setSignAllowed(bool allowed)
{
    m_signAllowed = allowed;
    reformat();
}

double MoneyEdit::value(bool* ok) const
{
    return ParseAmountOr(text(), ok);
}

void MoneyEdit::setValue(double value)
{
    // Shown as given even where the user could not type it (a negative total, say).
    m_reformatting = true;
    const QValidator* keep = validator();
    setValidator(nullptr);
    setText(FormatAmount(value, m_decimals));
    setValidator(keep);
    m_reformatting = false;
}

void MoneyEdit::keyPressEvent(QKeyEvent* event)
{
    // Deleting next to a separator deletes the digit beyond it, not the separator.
    if (!hasSelectedText() && !isReadOnly()) {
        const QString t = text();
        const int pos = cursorPosition();
        if (event->key() == Qt::Key_Backspace && pos > 0 && t[pos - 1] == u',')
            setCursorPosition(pos - 1);
        else if (event->key() == Qt::Key_Delete && pos < t.size() && t[pos] == u',')
            setCursorPosition(pos + 1);
    }
    QLineEdit::keyPressEvent(event);
}

void MoneyEdit::reformat()
{
    if (m_reformatting)
        return;
    // New decimals show a loaded amount differently; it is still the amount loaded.
    const QScopedValueRollback loading(m_loading, true);
    const auto* money = static_cast<const MoneyValidator*>(validator());
    QString normal;
    if (money->normalize(text(), normal)) {
        if (normal != text())
            setText(normal);
        return;
    }
    // The text no longer fits the field's rules (fewer decimals, say): show its value again.
    bool ok = false;
    const double amount = value(&ok);
    if (ok)
        setValue(m_signAllowed ? amount : std::abs(amount));
}

#include "ui/LimitedLineEdit.h"

#include "store/Cp949.h"

#include <algorithm>
#include <QValidator>

namespace {

// Lets an edit through only as far as the byte limit allows: of an inserted text the part
// that fits is kept (as with a character limit), and an edit of which nothing fits is refused.
class ByteLimitValidator final : public QValidator {
public:
    explicit ByteLimitValidator(LimitedLineEdit* edit) : QValidator(edit), m_edit(edit) {}

    State validate(QString& input, int& pos) const override
    {
        const int limit = m_edit->maxBytes();
        if (Cp949::byteLength(input) <= limit)
            return Acceptable;
        const QString& before = m_edit->acceptedText();
        qsizetype prefix = 0;
        const qsizetype shortest = std::min(before.size(), input.size());
        while (prefix < shortest && before[prefix] == input[prefix])
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < shortest - prefix &&
               before[before.size() - 1 - suffix] == input[input.size() - 1 - suffix])
            ++suffix;
        const QString head = input.left(prefix);
        const QString tail = input.right(suffix);
        const QString inserted = input.mid(prefix, input.size() - prefix - suffix);
        const int room = limit - Cp949::byteLength(head + tail);
        const QString kept = room > 0 ? Cp949::truncated(inserted, room) : QString();
        if (kept.isEmpty())
            return Invalid;
        input = head + kept + tail;
        pos = static_cast<int>(prefix + kept.size());
        return Acceptable;
    }

private:
    LimitedLineEdit* m_edit;
};

} // namespace

LimitedLineEdit::LimitedLineEdit(int maxBytes, QWidget* parent)
    : QLineEdit(parent), m_maxBytes(maxBytes)
{
    setValidator(new ByteLimitValidator(this));
    connect(this, &QLineEdit::textChanged, this, [this] { enforce(); });
}

void LimitedLineEdit::setMaxBytes(int maxBytes)
{
    m_maxBytes = maxBytes;
    enforce();
}

void LimitedLineEdit::enforce()
{
    // A text set by the program may be longer than the limit: it is cut.
    if (Cp949::byteLength(text()) > m_maxBytes) {
        setText(Cp949::truncated(text(), m_maxBytes));
        return;
    }
    m_accepted = text();
}

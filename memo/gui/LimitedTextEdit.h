#pragma once

#include <QPlainTextEdit>

// Multi-line edit whose limit counts bytes as MemoText::byteCount does (CP949, a line break 2).
// Of an insertion (typing, paste, drop, input method) the part that fits is kept, cut between
// characters; text set by the program through setContent is taken as it is.
class LimitedTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LimitedTextEdit(int maxBytes, QWidget* parent = nullptr);

    int maxBytes() const { return m_maxBytes; }
    void setContent(const QString& text);

protected:
    void insertFromMimeData(const QMimeData* source) override;

private:
    void enforce();

    int m_maxBytes;
    QString m_accepted;
    bool m_enforcing = false;
};

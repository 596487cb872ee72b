#pragma once

#include <QLineEdit>

// One-line edit whose limit counts CP949 bytes (a Hangul syllable 2, ASCII 1).
class LimitedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit LimitedLineEdit(int maxBytes, QWidget* parent = nullptr);
    void setMaxBytes(int maxBytes);
    int maxBytes() const { return m_maxBytes; }
    // The text as it stood after the last accepted change (what an edit is compared with).
    const QString& acceptedText() const { return m_accepted; }

private:
    void enforce();
    int m_maxBytes;
    QString m_accepted;
};

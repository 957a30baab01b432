// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QLineEdit>

class QToolButton;

namespace fudena {

// Adds to QLineEdit a pair of arrow buttons inside its right end that step an integer, where
// QSpinBox cannot serve: there the value counts, here the text. The text is not limited while
// the user types, only when the field loses the focus, and text that is no integer reads as the
// minimum without being replaced.
class SpinEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)

public:
    explicit SpinEdit(QWidget* parent = nullptr);

    int minimum() const { return m_minimum; }
    // Changing a bound leaves the text as it is.
    void setMinimum(int minimum) { m_minimum = minimum; }
    int maximum() const { return m_maximum; }
    void setMaximum(int maximum) { m_maximum = maximum; }

    // The text read as a decimal integer; text that is no integer counts as the minimum.
    int value() const;
    // Writes the value, limited to minimum … maximum, as decimal text.
    void setValue(int value);

    // Read by tests, which click the arrows as the user does.
    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* makeButton(Qt::ArrowType arrow, int delta, const QString& name);
    void step(int delta);
    int limited(qint64 value) const;

    int m_minimum = 0;
    int m_maximum = 100;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
};

}  // namespace fudena

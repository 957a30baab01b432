// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/spinedit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <algorithm>
#include <limits>
#include <optional>

#include "platform/widgets/beep.h"

namespace fudena {
namespace {

constexpr int kButtonWidth = 15;
// Holding an arrow button down steps again after this long, then at this rate.
constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 100;

bool isAllowedChar(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') ||
           c == QLatin1Char('-');
}

// Printable text other than digits and signs. Control characters (Ctrl+A, Backspace) pass.
bool isRefusedText(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.isPrint() && !isAllowedChar(c); });
}

// Optional sign and decimal digits. A number too large for 32 bits is still a number to the
// user, so it saturates instead of reading as no number at all.
std::optional<int> decimalValue(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^([+-]?)([0-9]+)$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const bool negative = match.captured(1) == QLatin1String("-");
    constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
    qint64 magnitude = 0;
    for (QChar digit : match.capturedView(2))
        magnitude = std::min(magnitude * 10 + (digit.unicode() - '0'), limit);
    const qint64 signedValue = negative ? -magnitude : magnitude;
    return int(std::clamp<qint64>(signedValue, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

}  // namespace

SpinEdit::SpinEdit(QWidget* parent) : QLineEdit(parent) {
    // Keys are filtered with a beep in keyPressEvent; the validator keeps pasted and dropped
    // text to the same characters.
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9+-]*")), this));
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setTextMargins(0, 0, kButtonWidth, 0);
    // The arrows show no text, so a screen reader would announce two nameless buttons; they are
    // named for what they do to the number.
    m_up = makeButton(Qt::UpArrow, +1, QStringLiteral("増やす"));
    m_down = makeButton(Qt::DownArrow, -1, QStringLiteral("減らす"));
}

QToolButton* SpinEdit::makeButton(Qt::ArrowType arrow, int delta, const QString& name) {
    auto* button = new QToolButton(this);
    button->setArrowType(arrow);
    button->setAccessibleName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(kRepeatDelayMs);
    button->setAutoRepeatInterval(kRepeatIntervalMs);
    // pressed() fires at once and again at every repeat; clicked() would wait for the release.
    connect(button, &QToolButton::pressed, this, [this, delta] {
        setFocus(Qt::MouseFocusReason);
        step(delta);
    });
    return button;
}

int SpinEdit::value() const {
    return decimalValue(text()).value_or(m_minimum);
}

void SpinEdit::setValue(int value) {
    setText(QString::number(limited(value)));
}

int SpinEdit::limited(qint64 value) const {
    // The minimum wins should the bounds ever cross.
    return int(std::max<qint64>(m_minimum, std::min<qint64>(value, m_maximum)));
}

void SpinEdit::step(int delta) {
    setText(QString::number(limited(qint64(value()) + delta)));
}

void SpinEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        step(event->key() == Qt::Key_Up ? +1 : -1);
        return;
    }
    const bool shortcut =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!shortcut && isRefusedText(event->text())) {
        beep(BeepKind::Default);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SpinEdit::focusOutEvent(QFocusEvent* event) {
    // Only a move of the focus within the window corrects the text; a pop-up menu or a switch
    // to another window leaves the user's typing alone.
    const bool leftWithinWindow =
        event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
    if (leftWithinWindow) {
        if (const std::optional<int> typed = decimalValue(text());
            typed && limited(*typed) != *typed)
            setValue(*typed);
    }
    QLineEdit::focusOutEvent(event);
}

void SpinEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    const int inset = 2;
    const int inner = height() - 2 * inset;
    const int upHeight = inner / 2;
    const int left = width() - inset - kButtonWidth;
    m_up->setGeometry(left, inset, kButtonWidth, upHeight);
    m_down->setGeometry(left, inset + upHeight, kButtonWidth, inner - upHeight);
}

}  // namespace fudena

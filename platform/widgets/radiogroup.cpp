// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/radiogroup.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <algorithm>

namespace fudena {

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 0, 8, 0);
    grid->setSpacing(0);
    connect(&m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            noteSelection(id);
    });
}

void RadioGroup::setItems(const QStringList& items) {
    m_items = items;
    rebuild();
}

void RadioGroup::setColumns(int columns) {
    m_columns = std::max(columns, 1);
    rebuild();
}

void RadioGroup::rebuild() {
    for (QRadioButton* button : m_buttons)
        delete button;
    m_buttons.clear();
    m_itemIndex = -1;
    auto* grid = static_cast<QGridLayout*>(layout());
    // Items run down each column first, as many rows as the columns need.
    const int rows = std::max<int>((m_items.size() + m_columns - 1) / m_columns, 1);
    for (int i = 0; i < m_items.size(); ++i) {
        auto* button = new QRadioButton(m_items[i], this);
        button->installEventFilter(this);
        m_group.addButton(button, i);
        grid->addWidget(button, i % rows, i / rows);
        m_buttons.push_back(button);
    }
    keepOneTabStop();
}

void RadioGroup::setItemIndex(int index) {
    index = std::clamp(index, -1, int(m_buttons.size()) - 1);
    if (index == m_itemIndex)
        return;
    if (index >= 0) {
        // The button's toggle notes the selection and emits it.
        m_buttons[index]->setChecked(true);
        return;
    }
    // An exclusive group never lets its last checked button go by itself.
    m_group.setExclusive(false);
    m_buttons[m_itemIndex]->setChecked(false);
    m_group.setExclusive(true);
    m_itemIndex = -1;
    keepOneTabStop();
}

void RadioGroup::keepOneTabStop() {
    // Tab enters the group at the selected item, or at the first when none is selected; the
    // arrows move within it.
    const int stop = std::max(m_itemIndex, 0);
    for (int i = 0; i < int(m_buttons.size()); ++i) {
        const Qt::FocusPolicy policy = m_buttons[i]->focusPolicy();
        m_buttons[i]->setFocusPolicy(i == stop ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                               : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

void RadioGroup::noteSelection(int index) {
    m_itemIndex = index;
    keepOneTabStop();
    emit itemSelected(index);
}

bool RadioGroup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto it = std::find(m_buttons.begin(), m_buttons.end(), watched);
    if (it == m_buttons.end())
        return false;
    // Arrows step through the items in order and wrap, whatever the layout, selecting as they go.
    switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            moveSelection(int(it - m_buttons.begin()), -1);
            return true;
        case Qt::Key_Down:
        case Qt::Key_Right:
            moveSelection(int(it - m_buttons.begin()), +1);
            return true;
        default:
            return false;
    }
}

void RadioGroup::moveSelection(int from, int delta) {
    const int count = int(m_buttons.size());
    QRadioButton* next = m_buttons[(from + delta + count) % count];
    next->setFocus(Qt::TabFocusReason);
    next->setChecked(true);
}

}  // namespace fudena

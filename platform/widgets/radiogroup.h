// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>
#include <vector>

class QRadioButton;

namespace fudena {

// Adds to a group box of radio buttons: the items laid out in columns from a list, one item
// selected or none (-1), a single tab stop, and arrows that step through the items and wrap.
// `itemSelected` is emitted whenever an item becomes selected, by the user (a click, the arrow
// keys) or by the program; clearing the selection with -1 emits nothing.
class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int columns READ columns WRITE setColumns)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex)

public:
    explicit RadioGroup(QWidget* parent = nullptr);

    QStringList items() const { return m_items; }
    // Replaces the buttons; nothing is selected afterwards.
    void setItems(const QStringList& items);
    int columns() const { return m_columns; }
    void setColumns(int columns);

    int itemIndex() const { return m_itemIndex; }
    // Limited to -1 … the last item.
    void setItemIndex(int index);

    // Read by tests, which click and check the buttons the user sees.
    QRadioButton* button(int index) const { return m_buttons.at(index); }

signals:
    void itemSelected(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void noteSelection(int index);
    void moveSelection(int from, int delta);
    void keepOneTabStop();

    QStringList m_items;
    int m_columns = 1;
    int m_itemIndex = -1;
    QButtonGroup m_group;
    std::vector<QRadioButton*> m_buttons;
};

}  // namespace fudena

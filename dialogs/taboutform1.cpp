// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "dialogs/taboutform1.h"

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QMouseEvent>
#include <QPalette>
#include <utility>

#include "dialogs/dialogframe.h"
#include "dialogs/japanesefont.h"
#include "platform/widgets/errorreport.h"
#include "platform/widgets/shell.h"
#include "platform/widgets/windowbounds.h"
#include "ui_taboutform1.h"

TAboutForm1* AboutForm1 = nullptr;

namespace {

// Fixed when the program is built (see the top-level CMakeLists.txt).
const QString kSiteAddress = QStringLiteral(FUDENA_SITE_URL);
const QString kCopyrightHolder = QStringLiteral(FUDENA_COPYRIGHT_HOLDER);

}  // namespace

TAboutForm1::TAboutForm1(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TAboutForm1>()) {
    ui->setupUi(this);
    composeDialog();
    FormCreate();
}

TAboutForm1::~TAboutForm1() = default;

void TAboutForm1::composeDialog() {
    fudena::setDialogFrame(*this);
    setFixedSize(size());

    // Pixel sizes, which a form description cannot hold. The face's name stands for an
    // installed Japanese face through the substitution installJapaneseFont() sets up.
    const QFont dialogFont = fudena::uiFont();
    setFont(dialogFont);
    // Every control is given the font itself rather than trusting it to be passed on: under any
    // style sheet that reaches the dialog, a parent's font is not.
    for (QWidget* control : findChildren<QWidget*>())
        control->setFont(dialogFont);

    QFont nameFont = dialogFont;
    nameFont.setPixelSize(21);
    nameFont.setBold(true);
    ui->Label1->setFont(nameFont);

    QFont versionFont = dialogFont;
    versionFont.setBold(true);
    ui->Label2->setFont(versionFont);

    QFont linkFont = dialogFont;
    linkFont.setUnderline(true);
    ui->Label4->setFont(linkFont);
    QPalette linkPalette = ui->Label4->palette();
    linkPalette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    ui->Label4->setPalette(linkPalette);

    ui->Label2->setText(QStringLiteral("ver " FUDENA_VERSION));
    ui->Label3->setText(QStringLiteral("© ") + kCopyrightHolder);
    ui->Label4->setText(kSiteAddress);
    // The labels fit their text in whatever face stands in for "ＭＳ Ｐゴシック", so the link's
    // hand pointer and click cover the address and nothing beside it.
    for (QLabel* label : {ui->Label1, ui->Label2, ui->Label3, ui->Label4})
        label->adjustSize();
    // A stand-in face is wider than the one the layout is measured for, and the holder and the
    // address are chosen at build time: neither line may run under the button.
    constexpr int kGap = 6;
    for (QLabel* label : {ui->Label3, ui->Label4})
        fudena::keepLabelWithin(*label, ui->OKBtn1->x() - kGap);

    // The button is first in the tab order and holds the focus from the start, so Enter and Esc
    // reach it even before the window manager has activated the dialog.
    ui->OKBtn1->setFocus();

    ui->Label4->installEventFilter(this);
}

bool TAboutForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched != ui->Label4)
        return QDialog::eventFilter(watched, event);
    // A label has no click of its own: a left press on it followed by a release still over it
    // makes one, the way a button counts a click.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    if (type != QEvent::MouseButtonRelease) {
        m_linkPressed = true;
    } else if (std::exchange(m_linkPressed, false) &&
               ui->Label4->rect().contains(mouse->position().toPoint())) {
        fudena::guarded([this] { Label4Click(); });
    }
    return false;
}

void TAboutForm1::FormCreate() {
    if (QWidget* owner = parentWidget())
        move(fudena::dialogPosition(*owner));
}

void TAboutForm1::Label4Click() {
    // Whether a browser came up is not the dialog's business: it stays open either way.
    fudena::shellOpen(kSiteAddress + QStringLiteral("index.html"), this);
}

namespace fudena {

void runAboutDialog(QWidget* mainWindow) {
    showAsCurrent(std::make_unique<TAboutForm1>(mainWindow), AboutForm1);
}

}  // namespace fudena

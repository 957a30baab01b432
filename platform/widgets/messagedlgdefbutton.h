// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFlags>
#include <QString>
#include <cstdint>

#include "platform/core/replaceable.h"

namespace fudena {

enum class MsgDlgType { Warning, Error, Information, Confirmation };

// The buttons a message box can have; they stand in this order whatever order they are named in.
enum class MsgDlgBtn : unsigned {
    Yes = 1u << 0,
    No = 1u << 1,
    Ok = 1u << 2,
    Cancel = 1u << 3,
    Abort = 1u << 4,
    Retry = 1u << 5,
    Ignore = 1u << 6,
    All = 1u << 7,
    NoToAll = 1u << 8,
    YesToAll = 1u << 9,
    Help = 1u << 10,
};
Q_DECLARE_FLAGS(MsgDlgButtons, MsgDlgBtn)
Q_DECLARE_OPERATORS_FOR_FLAGS(MsgDlgButtons)

// What the box answers: the pressed button's result, or ModalClosed when it was closed by its
// close box.
enum ModalResult : std::uint16_t {
    ModalNone = 0,
    ModalOk = 1,
    ModalCancel = 2,
    ModalAbort = 3,
    ModalRetry = 4,
    ModalIgnore = 5,
    ModalYes = 6,
    ModalNo = 7,
    ModalAll = 8,
    ModalNoToAll = 9,
    ModalYesToAll = 10,
    ModalClosed = ModalCancel,
};

using MessageBoxCall = std::uint16_t(const QString& message, MsgDlgType type, MsgDlgButtons buttons,
                                     std::int32_t helpContext, std::uint16_t focusButton);
// Every message box of the program opens through here, so a test answers one without a
// modal loop: `auto answer = fudena::messageBox().replace(...)`.
Replaceable<MessageBoxCall>& messageBox();

}  // namespace fudena

// A modal message box whose `focusButton`-th button (from 1, in the box's order; 1 when 0 or too
// large) has the focus when it opens. Yes (else OK) is the default button and No (else Cancel) the
// cancel button.
std::uint16_t MessageDlgDefButton(const QString& message, fudena::MsgDlgType type,
                                  fudena::MsgDlgButtons buttons, std::int32_t helpContext,
                                  std::uint16_t focusButton);

// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <utility>

namespace fudena {

template <typename Signature>
class Replaceable;

// A call into the outside world (a message box, the shell, the speaker, the pointer) that a
// test stands in for. The stand-in lasts as long as the object `replace` returns, so a failing
// test cannot leave it behind for the next one; stand-ins nest, each restoring the one before.
template <typename R, typename... Args>
class Replaceable<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    explicit Replaceable(Function real) : m_active(std::move(real)) {}
    Replaceable(const Replaceable&) = delete;
    Replaceable& operator=(const Replaceable&) = delete;

    R operator()(Args... args) const { return m_active(std::forward<Args>(args)...); }

    class [[nodiscard]] Scoped {
    public:
        Scoped(Replaceable& seam, Function standIn)
            : m_seam(seam), m_previous(std::exchange(seam.m_active, std::move(standIn))) {}
        ~Scoped() { m_seam.m_active = std::move(m_previous); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        Replaceable& m_seam;
        Function m_previous;
    };

    Scoped replace(Function standIn) { return Scoped(*this, std::move(standIn)); }

private:
    Function m_active;
};

}  // namespace fudena

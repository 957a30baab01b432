#pragma once

#include <QString>

class QWidget;

namespace fudena {

// Asks the desktop to open a document or an address with its default application.
// The result is the caller's to ignore.
class Shell {
public:
    virtual ~Shell() = default;
    virtual bool open(const QString& target, QWidget* owner) = 0;
};

// The shell in use; tests put their own in place with setShell and restore it with nullptr.
Shell& shell();
void setShell(Shell* replacement);

}  // namespace fudena

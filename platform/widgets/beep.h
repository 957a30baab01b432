#pragma once

namespace fudena {

enum class BeepKind { Default, Warning };

class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep(BeepKind kind) = 0;
};

void beep(BeepKind kind);
// Tests count beeps through their own beeper; nullptr restores the system's.
void setBeeper(Beeper* replacement);

}  // namespace fudena

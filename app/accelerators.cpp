/*
 * Finds the command of a key press by comparing it with the command table's keys, translated to Qt
 * key codes on first use.
 */
#include "accelerators.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <vector>

#include "shell/command_table.h"

namespace qnm {
namespace {

struct QtKey {
    int key;
    Qt::KeyboardModifiers modifiers;
    bool keypad;
    int command;
};

// The table's keys in Qt's terms, made once.
const std::vector<QtKey>& Keys() {
    static const std::vector<QtKey> keys = [] {
        std::vector<QtKey> all;
        for (const KeyBinding& k : KeyBindings()) {
            Qt::KeyboardModifiers modifiers = Qt::NoModifier;
            if (k.ctrl) modifiers |= Qt::ControlModifier;
            if (k.shift) modifiers |= Qt::ShiftModifier;
            const QKeySequence sequence(QString::fromLatin1(k.key));
            // Only the key code is taken from the parsed text, as the modifiers come from the
            // table's flags.
            all.push_back({sequence.isEmpty() ? 0 : sequence[0].key(), modifiers, k.keypad, k.command});
        }
        return all;
    }();
    return keys;
}

}  // namespace

int Accelerators::CommandOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers all = event.modifiers();
    const bool keypad = all.testFlag(Qt::KeypadModifier);
    const Qt::KeyboardModifiers held =
        all & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    // The first match wins. Alt and Meta count as held but no entry has them, so Ctrl+Alt with a
    // Ctrl key runs nothing. The keypad flag is left out of held, so a binding not marked keypad
    // matches on either block.
    for (const QtKey& k : Keys())
        if (k.key == event.key() && k.modifiers == held && (!k.keypad || keypad)) return k.command;
    return 0;
}

}  // namespace qnm

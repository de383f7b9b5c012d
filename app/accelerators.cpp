#include "accelerators.h"

#include <QKeyEvent>

#include "platform/ids.h"

namespace qnm {
namespace {

struct Accelerator {
    int key;
    Qt::KeyboardModifiers modifiers;
    bool keypad;
    int command;
};

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

const Accelerator kTable[] = {
    {Qt::Key_N, kCtrl, false, kCmdNew},
    {Qt::Key_L, kCtrl, false, kCmdLoad},
    {Qt::Key_S, kCtrl, false, kCmdSave},
    {Qt::Key_A, kCtrl, false, kCmdSaveAs},
    {Qt::Key_I, kCtrl, false, kCmdImportKorvel},
    {Qt::Key_E, kCtrl, false, kCmdExportBinary},
    {Qt::Key_R, kCtrl, false, kCmdTestRom},
    {Qt::Key_X, kCtrl, false, kCmdExit},
    // The keys people know from other programs, beside the table's own.
    {Qt::Key_O, kCtrl, false, kCmdLoad},
    {Qt::Key_S, kCtrlShift, false, kCmdSaveAs},
    {Qt::Key_Q, kCtrl, false, kCmdExit},
    {Qt::Key_Z, kCtrl, false, kCmdUndo},
    {Qt::Key_Y, kCtrl, false, kCmdRedo},
    {Qt::Key_Z, kCtrlShift, false, kCmdRedo},
    {Qt::Key_V, kNone, false, kCmdVerticalFlip},
    {Qt::Key_H, kNone, false, kCmdHorizontalFlip},
    {Qt::Key_P, kNone, false, kCmdPriority},
    {Qt::Key_Z, kNone, false, kCmdZoom},
    {Qt::Key_G, kNone, false, kCmdShowGrid},
    {Qt::Key_Plus, kNone, true, kCmdKeypadPlus},
    {Qt::Key_Minus, kNone, true, kCmdKeypadMinus},
};

}  // namespace

int Accelerators::CommandOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers all = event.modifiers();
    const bool keypad = all.testFlag(Qt::KeypadModifier);
    const Qt::KeyboardModifiers held =
        all & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    for (const Accelerator& a : kTable)
        if (a.key == event.key() && a.modifiers == held && (!a.keypad || keypad)) return a.command;
    return 0;
}

}  // namespace qnm

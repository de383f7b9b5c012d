// The bitmap exports in the window: the save dialog offers PNG beside BMP, and a name typed
// without an extension gets the extension of the filter shown, so the file is what was picked.

#include <QAction>
#include <QFileDialog>
#include <QTest>
#include <memory>

#include "app_rig.h"
#include "fixtures.h"
#include "platform/ids.h"

namespace qnm::test {

class PictureExportTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> folder_;

    // Exports the tile sheet through the real dialog, typing name with the filter filter shown.
    static void ExportTiles(WindowRig& rig, const std::string& name, const QString& filter) {
        rig.port().realFileDialogs = true;
        OnNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->nameFilters(), (QStringList{"Bitmap file (*.bmp)", "PNG file (*.png)"}));
            dialog->selectNameFilter(filter);
            // As the dialog's filter list says when a person picks an entry.
            emit dialog->filterSelected(filter);
            // The dialog leaves its name field alone while that field has the focus, which it
            // gets a moment after the dialog shows: take the focus away so the name is typed in
            // however soon this runs.
            if (QWidget* focused = dialog->focusWidget()) focused->clearFocus();
            dialog->selectFile(QString::fromStdString(name));
            QVERIFY(dialog->selectedFiles().value(0).startsWith(QString::fromStdString(name)));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        rig.window().Action(kCmdExportTilesBitmap)->trigger();
    }

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { folder_.reset(); }

    void aNameWithoutExtensionTakesTheChosenFiltersOne() {
        WindowRig rig;
        QVERIFY(OpenNewProject(*folder_, rig.window(), 6, 4, 25));
        ExportTiles(rig, folder_->Path("png-sheet"), "PNG file (*.png)");
        ExportTiles(rig, folder_->Path("bmp-sheet"), "Bitmap file (*.bmp)");
        const Bytes png = ReadFile(folder_->Path("png-sheet.png"));
        QVERIFY(png.size() > 8);
        QCOMPARE(Bytes(png.begin(), png.begin() + 4), (Bytes{0x89, 'P', 'N', 'G'}));
        const Bytes bmp = ReadFile(folder_->Path("bmp-sheet.bmp"));
        QVERIFY(bmp.size() > 54);
        QCOMPARE(Bytes(bmp.begin(), bmp.begin() + 2), (Bytes{'B', 'M'}));
        QVERIFY(!FileExists(folder_->Path("png-sheet.bmp")));
    }
};

}  // namespace qnm::test

QTEST_MAIN(qnm::test::PictureExportTest)
#include "picture_export_test.moc"

/*
 * Puts map regions on the system clipboard and reads them back as bytes under their own MIME type.
 * Look keeps holdsCells_ in step with the clipboard, whoever changed it, by checking only which
 * formats are offered. Cells asks the clipboard afresh and does not rely on that flag.
 */
#include "qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "document/io/region_format.h"

namespace qnm {
namespace {

// The largest region's bytes: the header, a mask and 8 bytes for each of 2^24 cells, 65536
// tiles and 256 colours.
constexpr qsizetype kMaxRegionBytes = 52 + (qsizetype(1) << 21) + (qsizetype(8) << 24) + 65536 * 66 + 768;

QString CellsType() { return QString::fromLatin1(kRegionMimeType); }

}  // namespace

QtClipboard::QtClipboard() {
    // The lambda holds this and the connection has no receiver object to end it, so the destructor
    // must disconnect it.
    changed_ = QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, [this] { Look(); });
    // The signal reports only later changes, so what is already there is looked at now.
    Look();
}

QtClipboard::~QtClipboard() { QObject::disconnect(changed_); }

void QtClipboard::Look() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    holdsCells_ = data && data->hasFormat(CellsType());
}

void QtClipboard::Put(ClipboardContent content) {
    auto* data = new QMimeData;
    data->setData(CellsType(), QByteArray(reinterpret_cast<const char*>(content.cells.data()),
                                          qsizetype(content.cells.size())));
    if (!content.png.empty())
        data->setData(QString::fromLatin1(kRegionPictureMimeType),
                      QByteArray(reinterpret_cast<const char*>(content.png.data()), qsizetype(content.png.size())));
    // The clipboard owns the data from here on.
    QGuiApplication::clipboard()->setMimeData(data);
    Look();
}

std::optional<std::vector<uint8_t>> QtClipboard::Cells() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(CellsType())) return std::nullopt;
    const QByteArray bytes = data->data(CellsType());
    // The limit comes to 140,641,076 bytes; anything larger cannot be a region and is refused
    // before it is copied.
    if (bytes.isEmpty() || bytes.size() > kMaxRegionBytes) return std::nullopt;
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace qnm

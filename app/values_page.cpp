#include "values_page.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QValidator>
#include <QVBoxLayout>
#include <functional>

#include "platform/text.h"
#include "shell/editor.h"

namespace qnm {
namespace {

// Text that is a value, or on the way to one ("", "0x"), and nothing else.
class ValueValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        const std::string text = input.trimmed().toStdString();
        if (ParseCellValue(text)) return Acceptable;
        if (text.empty() || text == "0x" || text == "0X") return Intermediate;
        return Invalid;
    }
};

// The number field: keys without Ctrl stay in it, so a digit or a letter typed there never
// reaches the window's keys (the mode keys, Delete, the toggles). Enter applies the text and
// gives the keyboard back to the map, Escape gives the text back as well; leaving the field
// applies it too. Tab moves on; the function keys (F1's help) work as anywhere.
class ValueField : public QLineEdit {
public:
    ValueField(std::function<void()> apply, std::function<void()> revert, std::function<void()> leave, QWidget* parent)
        : QLineEdit(parent), apply_(std::move(apply)), revert_(std::move(revert)), leave_(std::move(leave)) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (key == Qt::Key_Escape) revert_();
            else apply_();
            leave_();
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
        const bool function = key >= Qt::Key_F1 && key <= Qt::Key_F35;
        const bool focusKey = key == Qt::Key_Tab || key == Qt::Key_Backtab;
        if (!(event->modifiers() & Qt::ControlModifier) && !function && !focusKey) event->accept();
    }
    void focusOutEvent(QFocusEvent* event) override {
        apply_();
        QLineEdit::focusOutEvent(event);
    }

private:
    std::function<void()> apply_, revert_, leave_;
};

QIcon Swatch(uint32_t colour) {
    QPixmap p(12, 12);
    p.fill(QColor::fromRgb(colour));
    return QIcon(p);
}

}  // namespace

ValuesPage::ValuesPage(Editor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
    setAutoFillBackground(true);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(6, 6, 6, 6);
    auto* label = new QLabel(QStringLiteral("Value (decimal or 0x hex):"), this);
    box->addWidget(label);
    auto* field = new ValueField([this] { Apply(); }, [this] { Finished(); },
                                 [this] {
                                     if (parentWidget()) parentWidget()->setFocus();
                                 },
                                 this);
    field_ = field;
    field_->setObjectName("valueField");
    field_->setValidator(new ValueValidator(field_));
    field_->setMaxLength(16);
    label->setBuddy(field_);
    box->addWidget(field_);
    auto* names = new QLabel(QStringLiteral("Names:"), this);
    box->addWidget(names);
    names_ = new QListWidget(this);
    names_->setObjectName("valueNames");
    names_->setFocusPolicy(Qt::NoFocus);
    names_->setSelectionMode(QAbstractItemView::SingleSelection);
    box->addWidget(names_, 1);
    connect(names_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        editor_.SetValue(item->data(Qt::UserRole).toUInt());
        // The field shows the chosen value even while it has the keyboard.
        field_->setText(Text(editor_.state().currentValue));
        Sync();
    });
    Sync();
}

QLineEdit* ValuesPage::Field() const { return field_; }

QString ValuesPage::Text(uint32_t value) const {
    return hex_ ? QStringLiteral("0x") + QString::number(value, 16).toUpper() : QString::number(value);
}

void ValuesPage::Apply() {
    const std::string typed = field_->text().trimmed().toStdString();
    if (const std::optional<uint32_t> value = ParseCellValue(typed)) {
        hex_ = typed.size() > 1 && (typed[1] == 'x' || typed[1] == 'X');
        editor_.SetValue(*value);
    }
    Finished();
}

void ValuesPage::Finished() {
    const QString shown = Text(editor_.state().currentValue);
    if (field_->text() != shown) field_->setText(shown);
}

void ValuesPage::FillNames() {
    names_->clear();
    for (const NamedValue& v : editor_.settings.configuration.values.Entries()) {
        auto* item = new QListWidgetItem(Swatch(editor_.settings.configuration.values.ColourOf(v.value)),
                                         QStringLiteral("%1  %2").arg(QString::number(v.value), QString::fromStdString(v.name)),
                                         names_);
        item->setData(Qt::UserRole, v.value);
    }
    filled_ = true;
}

void ValuesPage::Sync() {
    if (!filled_ || names_->count() != int(editor_.settings.configuration.values.Entries().size())) FillNames();
    const uint32_t value = editor_.state().currentValue;
    // While the person types, the field keeps their text (it may be "0x" on the way to a value).
    if (!field_->hasFocus()) {
        const QString shown = Text(value);
        if (field_->text() != shown) field_->setText(shown);
    }
    for (int i = 0; i < names_->count(); ++i) {
        QListWidgetItem* item = names_->item(i);
        const bool current = item->data(Qt::UserRole).toUInt() == value;
        if (item->isSelected() != current) item->setSelected(current);
    }
}

}  // namespace qnm

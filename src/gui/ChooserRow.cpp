/*
 * Puts a line edit and a button into one row widget and leaves the choosing to a callback.
 */
#include "gui/ChooserRow.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace qv::gui {

QWidget* WithChooser(QLineEdit* field, std::function<QString(const QString&)> choose) {
    // The layout moves the field into this row, so the caller must place the returned row and not
    // the field.
    auto* row = new QWidget(field->parentWidget());
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(field);
    auto* b = new QPushButton(QStringLiteral("..."), row);
    // Otherwise Enter in a dialog's field could press this button.
    b->setAutoDefault(false);
    h->addWidget(b);
    QObject::connect(b, &QPushButton::clicked, field, [field, choose = std::move(choose)] {
        const QString chosen = choose(field->text());
        if (chosen.isEmpty()) return;
        field->setText(chosen);
        field->setCursorPosition(0);
    });
    return row;
}

}  // namespace qv::gui

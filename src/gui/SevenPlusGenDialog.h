// The 7PLUS file generator dialog: the source file and the generator's
// settings (folder, split by size or by count, overwrite, group list, the
// transfer list's address, title, lifetime and footer). OK stores them and
// closes only when the source can be read.
#pragma once
#include <QDialog>
#include <string>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;

namespace qv::gui {

class SevenPlusGenDialog final : public QDialog {
  public:
    explicit SevenPlusGenDialog(QWidget* parent = nullptr);
    void accept() override;
    // The chosen source file, after OK.
    const std::string& Source() const { return source_; }

    // The fields (tests).
    QLineEdit* SourceField() const { return sourceField_; }
    QLineEdit* FolderField() const { return folder_; }
    QRadioButton* BySize() const { return bySize_; }
    QRadioButton* ByCount() const { return byCount_; }
    QSpinBox* SizeField() const { return size_; }
    QSpinBox* CountField() const { return count_; }
    QCheckBox* OverwriteBox() const { return overwrite_; }
    QCheckBox* XferListBox() const { return xferList_; }
    QCheckBox* LifetimeBox() const { return lifetimeOn_; }
    QSpinBox* LifetimeField() const { return lifetime_; }
    QLineEdit* AddressField() const { return address_; }
    QLineEdit* TitleField() const { return title_; }
    QLineEdit* TitleExtField() const { return titleExt_; }
    QPlainTextEdit* FooterField() const { return footer_; }

  private:
    void Refresh();
    void Store();

    std::string source_;
    QLineEdit *sourceField_, *folder_, *address_, *title_, *titleExt_;
    QRadioButton *bySize_, *byCount_;
    QSpinBox *size_, *count_, *lifetime_;
    QCheckBox *overwrite_, *xferList_, *lifetimeOn_;
    QPlainTextEdit* footer_;
};

// Commands 575 and 218: the dialog for the current channel, then the
// generator. True when the generator was started.
bool RunSevenPlusGenerator(QWidget* parent, int channel);

}  // namespace qv::gui

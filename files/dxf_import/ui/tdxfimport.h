#pragma once
#include "files/dxf_import/dxf_import.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The DXF plan import dialog (window `tDXFImport`): the layer to read, with a search, the
// rounding of coordinates and, by mode, the network type and Z column of new profiles or
// the medium and depth of the crossings. It shows and edits the state object
// `tDXFImport`; the import is files/dxf_import/dxf_import.h.
class TtDXFImport : public QDialog {
    Q_OBJECT
public:
    explicit TtDXFImport(QWidget *parent = nullptr);
    ~TtDXFImport() override;

    // The command `sender` ("mi_ImportFromDxfFile", "mi_ImportCrossingsFromDxfFile",
    // "mi_ImportBoundariesFromDxfFile"): asks for the file, shows the dialog modally and
    // imports on OK. True when the project changed.
    bool mi_ImportFromDxfFileClick(const QString &sender);
    // Shows the state object in the controls.
    void refresh();

    QLabel *l_LayerChoosing;
    QLineEdit *e_Search;
    QListWidget *lb_Layers;
    QComboBox *cb_Precision;
    QGroupBox *gb_ImportAs;
    QComboBox *cb_NetworkType;
    QComboBox *cb_Z;
    QGroupBox *gb_ImportCrossingsAs;
    QComboBox *cb_Medium;
    QLineEdit *e_Depth;
    QCheckBox *cb_ForceNodeNamesForExistingProfiles;
    QPushButton *b_OK;
    QPushButton *b_Cancel;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build_choices();
    void take_choices();

    bool refreshing_ = false;
};

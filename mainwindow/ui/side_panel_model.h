#pragma once
#include <QAbstractTableModel>

// The side panel's grid `sag_Panel` as a table model: model row r is panel row r + 1 (the
// panel's title row is the view's own), columns caption, unit and value. It shows the
// texts of `p_Panel.sag_Panel` and draws the value cells as the node grid draws the
// same columns.
class SidePanelModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SidePanelModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // The value cells are edited; the end of an edit commits the text for the grid's
    // current node (sag_PanelAfterEdit).
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    // Rows have no numbers: their header is only the grip a row is dragged by.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The rows were laid out again.
    void relayout();
    // The values changed.
    void refresh();

private:
    int rows_ = -1;
};

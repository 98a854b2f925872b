#pragma once

#include <QLayout>
#include <QList>

namespace ui {

// Places its items left to right at their preferred sizes and starts a new row where the next
// one would not fit, so a row of tool groups stays whole on a narrow screen instead of hiding
// its last buttons. Its height follows its width (heightForWidth).
class FlowLayout : public QLayout {
  public:
    explicit FlowLayout(QWidget* parent = nullptr, int spacing = 6);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

    // How many rows the items take at the layout's current width.
    int rows() const { return rows_; }

  private:
    // Lays the items out in `rect` (only measures when `apply` is false); returns the height
    // used and sets the row count.
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
    int spacing_;
    mutable int rows_ = 0;
};

}  // namespace ui

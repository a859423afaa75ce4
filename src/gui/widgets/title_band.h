#pragma once
#include <QFrame>

class QLabel;

namespace quillon::gui {

// The band at the top of every window: the software code in large grey type (L_SW_Code) and
// the window's description (L_SW_Desc).
class TitleBand final : public QFrame {
    Q_OBJECT
  public:
    explicit TitleBand(QWidget* parent = nullptr);
    void setCode(const QString& code);
    void setDescription(const QString& desc);
    QLabel* codeLabel() const { return m_code; }
    QLabel* descLabel() const { return m_desc; }

  private:
    QLabel* m_code;
    QLabel* m_desc;
};

}  // namespace quillon::gui

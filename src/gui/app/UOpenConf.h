#pragma once
#include <QStringList>

#include "gui/widgets/modal_window.h"

class QLabel;
class QListWidget;

namespace quillon::gui {

class FlatButton;

// Open Configuration: lists the configurations (folders in PROJECTS) with the active one
// pre-selected; OK hands the chosen name back (Name_Conf) without further checks.
class TFOpenConf final : public ModalWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFOpenConf)
  public:
    TFOpenConf(AppContext& ctx, QWidget* parent);

    void Set_Lang() override;
    void FormShow() override;

    // The names found on the last showing, and the chosen one.
    const QStringList& SL() const { return m_sl; }
    QString Name_Conf() const { return m_nameConf; }

  protected:
    // Makes the controls; run once, by the constructor.
    void buildControls();

  private:
    QLabel* m_label1 = nullptr;
    QListWidget* m_list = nullptr;
    FlatButton* m_ok = nullptr;
    FlatButton* m_cancel = nullptr;
    QStringList m_sl;
    QString m_nameConf;
};

}  // namespace quillon::gui

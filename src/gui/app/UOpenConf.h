#pragma once
#include <QStringList>
#include <filesystem>
#include <optional>

#include "core/common/result.h"

#include "gui/widgets/modal_window.h"

class QLabel;
class QListWidget;

namespace quillon::gui {

class FlatButton;

// Open Configuration: lists the configurations (folders in PROJECTS) with the active one
// pre-selected; OK hands the chosen name back (Name_Conf) without further checks. Beside the
// list, the selected configuration can be copied, renamed (the settings follow the open one),
// deleted (after a question; never the open one) and exported as a zip archive, and a folder or
// a zip archive from elsewhere imported; the core does the work and words every refusal.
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

    void Btn_CopyClick();
    void Btn_RenameClick();
    void Btn_DeleteClick();
    void Btn_ImportClick();
    void Btn_Import_ZipClick();
    void Btn_ExportClick();

  protected:
    // Makes the controls; run once, by the constructor.
    void buildControls();

  private:
    // The list read again, `select` selected when it is there.
    void reload(const QString& select);
    // A new name asked for (nullopt: cancelled).
    std::optional<QString> askName(int title, const QString& label, const QString& initial);
    // The end of an action that made or renamed `name`: the refusal shown, or the list reloaded
    // with it selected.
    void finish(const common::Result<std::filesystem::path>& done, const QString& name);

  private:
    QLabel* m_label1 = nullptr;
    QListWidget* m_list = nullptr;
    FlatButton* m_ok = nullptr;
    FlatButton* m_cancel = nullptr;
    FlatButton* m_copy = nullptr;
    FlatButton* m_rename = nullptr;
    FlatButton* m_delete = nullptr;
    FlatButton* m_import = nullptr;
    FlatButton* m_importZip = nullptr;
    FlatButton* m_export = nullptr;
    QStringList m_sl;
    QString m_nameConf;
};

}  // namespace quillon::gui

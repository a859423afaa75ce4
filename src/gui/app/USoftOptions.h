#pragma once
#include <QStringList>
#include <array>
#include <functional>

#include "gui/widgets/modal_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;

namespace quillon::gui {

class FlatButton;
class VersionCheck;

// Software options: the language page (language files six to a page with their flags), the
// connection page (internet use, update check at start, a check on demand) and the table
// settings with the variant of the next starts. OK stores the choices in the application state (the
// main window then saves the settings and re-arms its update timer); Cancel keeps the stored
// values.
class TFSoftOptions final : public ModalWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFSoftOptions)
  public:
    static constexpr int kSlots = 6;

    TFSoftOptions(AppContext& ctx, QWidget* parent);

    void Set_Lang() override;
    void FormShow() override;

    void Btn_OKClick();
    // Cancel (and the close box) keeps a language switched in this showing on screen for the
    // rest of the run; only OK makes it the stored language, and so that of the next start.

    // Which controls of the connection page are enabled.
    void Update_CheckBox();
    // The check on demand: shows texts::OptionsNewVersionAvailableClickHere with a link to the
    // download page, or texts::NoUpdateAvailable.
    void Btn_Check_UpdateClick();

    void Btn_NextClick();
    void Btn_PrevClick();
    // A click on slot k (1..6) of the current page: asks, and on Yes switches the language.
    void selectSlot(int k);

    // The main window's Change_Language (every window re-applies its texts).
    void setChangeLanguage(std::function<void()> changeLanguage);
    VersionCheck* versionCheck() const { return m_versionCheck; }

    QString Language_In_Use() const { return m_languageInUse; }
    QStringList SL_Languages() const { return m_languages; }
    int Show_Page() const { return m_showPage; }
    int pageCount() const;

  protected:
    // Makes the controls; run once, by the constructor.
    void buildControls();
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void listLanguageFiles();
    void showPage();
    void updateLanguageLabels();
    void switchLanguage(const QString& name);
    void onCheckFinished(bool newer);
    void showCheckAnswer();

    std::function<void()> m_changeLanguage;
    VersionCheck* m_versionCheck = nullptr;
    QStringList m_languages;
    QString m_languageInUse;
    int m_showPage = 1;
    bool m_checking = false;
    // The answer of the last check on demand (shown in LL_Check_Update).
    bool m_newer = false;

    QTabWidget* m_pages = nullptr;
    QWidget* m_tsLanguage = nullptr;
    QWidget* m_tsConOptions = nullptr;
    QWidget* m_tsSoftSettings = nullptr;
    QLabel* m_selLang = nullptr;
    QLabel* m_pageLang = nullptr;
    std::array<QLabel*, kSlots> m_flags{};
    std::array<QLabel*, kSlots> m_names{};
    FlatButton* m_prev = nullptr;
    FlatButton* m_next = nullptr;
    QCheckBox* m_enCon = nullptr;
    QCheckBox* m_update = nullptr;
    FlatButton* m_checkUpdate = nullptr;
    QLabel* m_llCheckUpdate = nullptr;
    QCheckBox* m_jumpTable = nullptr;
    QCheckBox* m_autoSize = nullptr;
    QLabel* m_variantLabel = nullptr;
    QComboBox* m_variant = nullptr;  // CB_Variant: 0 (the build's) or a variant's code
    FlatButton* m_ok = nullptr;
    FlatButton* m_cancel = nullptr;
};

}  // namespace quillon::gui

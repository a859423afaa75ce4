#pragma once
#include "core/generators/gsdml_file_name.h"
#include "gui/widgets/modal_window.h"

class QLabel;
class QLineEdit;

namespace quillon::gui {

class FlatButton;

// The GSDML file name: a fixed first part, the user's part and a fixed last part carrying the
// date the tool started. The user part is kept from one use to the next while the tool runs
// (in the run memory of the context).
class TFProfinetFileName final : public ModalWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFProfinetFileName)
  public:
    TFProfinetFileName(AppContext& ctx, QWidget* parent);

    void Set_Lang() override;
    void FormShow() override;
    // Composes Name_File_XML and accepts; a user part that cannot stand in a file name is
    // refused with a message and the window stays open.
    void Btn_OKClick();

    // The file name composed by the last OK.
    QString Name_File_XML() const { return m_nameFileXml; }

    // The date of the last part (the day the program started).
    void setDate(const generators::CalendarDate& date);
    generators::CalendarDate date() const { return m_date; }

  protected:
    // Makes the controls; run once, by the constructor.
    void buildControls();

  private:
    generators::CalendarDate m_date;
    QString m_nameFileXml;
    QLabel* m_heading = nullptr;
    QLabel* m_fix1Caption = nullptr;
    QLabel* m_userCaption = nullptr;
    QLabel* m_fix2Caption = nullptr;
    QLabel* m_fix1 = nullptr;
    QLineEdit* m_user = nullptr;
    QLabel* m_fix2 = nullptr;
    FlatButton* m_ok = nullptr;
    FlatButton* m_cancel = nullptr;
};

}  // namespace quillon::gui

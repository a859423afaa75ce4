#pragma once
#include "core/tables/mqtt_topics.h"
#include "gui/widgets/modal_window.h"

class QLabel;
class QPlainTextEdit;
class QTableWidget;

namespace quillon::gui {

class FlatButton;

// The MQTT topics window's Working_Mode, handed to the template editor: Opened from the
// window's opening on.
enum class WorkingMode { None = 0, Opened = 1 };

// Edits one MQTT payload template and lists the keywords it may use. The caller sets
// TopicTemplate, Working_Mode, Pub_Sub and the text, shows the window modally and, on OK,
// takes templateText().
class TFTopicTemplate final : public ModalWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFTopicTemplate)
  public:
    TFTopicTemplate(AppContext& ctx, QWidget* parent = nullptr);

    void Set_Lang() override;
    // Fills the keyword table for Pub_Sub and, when a template column is edited, shows the
    // template captions; the editor takes the focus.
    void FormShow() override;

    bool TopicTemplate = false;  // a template column is edited
    WorkingMode Working_Mode = WorkingMode::Opened;
    tables::TopicTable Pub_Sub = tables::TopicTable::Publish;

    void setTemplateText(const QString& text);
    QString templateText() const;

    QPlainTextEdit* editor() const { return m_editor; }
    QTableWidget* keywords() const { return m_keywords; }

  protected:
    // Makes the controls; run once, by the constructor.
    void buildControls();

  private:
    QPlainTextEdit* m_editor = nullptr;
    QLabel* m_listLabel = nullptr;
    QTableWidget* m_keywords = nullptr;
    FlatButton* m_ok = nullptr;
    FlatButton* m_cancel = nullptr;
};

}  // namespace quillon::gui

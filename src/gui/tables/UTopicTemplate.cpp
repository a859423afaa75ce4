/*
 * Runs the modal editor for one MQTT payload template. It has a plain-text editor above a
 * two-column keyword table, with OK and Cancel buttons below. The constructor builds the controls
 * once and sets the default topic captions. FormShow reads TopicTemplate and Pub_Sub to swap in
 * the template captions and to refill the keyword list. The caller moves text in with
 * setTemplateText and reads it back with templateText after OK.
 */
#include "gui/tables/UTopicTemplate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/tables/mqtt_topics.h"
#include "gui/widgets/flat_button.h"
#include "gui/widgets/title_band.h"

namespace quillon::gui {

// buildControls must run before Set_Lang, because Set_Lang writes into the widgets it creates.
TFTopicTemplate::TFTopicTemplate(AppContext& ctx, QWidget* parent) : ModalWindow(ctx, parent) {
    setObjectName(QStringLiteral("TFTopicTemplate"));
    buildControls();
    Set_Lang();
}

void TFTopicTemplate::buildControls() {
    resize(635, 396);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(12, 8, 12, 0);
    layout->setSpacing(6);
    m_editor = new QPlainTextEdit(body());
    m_editor->setObjectName(QStringLiteral("RE_TopicTemplate"));
    // The editor and the keyword table both have stretch factor 1, so they share any extra height
    // equally. The label and the button row keep their natural heights.
    layout->addWidget(m_editor, 1);
    m_listLabel = new QLabel(body());
    m_listLabel->setObjectName(QStringLiteral("L_List_Keywords"));
    layout->addWidget(m_listLabel);
    // Starts with one row and two columns: keyword and description.
    m_keywords = new QTableWidget(1, 2, body());
    m_keywords->setObjectName(QStringLiteral("ASG_Keywords"));
    m_keywords->verticalHeader()->hide();
    m_keywords->setColumnWidth(0, 120);
    m_keywords->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_keywords, 1);

    auto* bottom = new QWidget(body());
    bottom->setObjectName(QStringLiteral("P_Buttons"));
    bottom->setFixedHeight(40);
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(4, 6, 4, 6);
    row->setSpacing(8);
    m_ok = FlatButton::dialogButton(bottom, "Btn_OK", FlatButton::Glyph::Ok);
    m_cancel = FlatButton::dialogButton(bottom, "Btn_Cancel", FlatButton::Glyph::Cancel);
    row->addWidget(m_ok);
    row->addWidget(m_cancel);
    row->addStretch(1);
    layout->addWidget(bottom);
    // OK and Cancel only close the dialog with accept or reject. The text stays in the editor for
    // the caller to read.
    connect(m_ok, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

void TFTopicTemplate::Set_Lang() {
    setWindowTitle(m_ctx.text(texts::TopicTemplateSetTopic));
    titleBand()->setDescription(m_ctx.text(texts::TopicTemplateSetTopic2));
    m_listLabel->setText(m_ctx.text(texts::ListOfKeywords));
    m_keywords->setHorizontalHeaderLabels(
        {m_ctx.text(texts::Keyword), m_ctx.text(texts::DescriptionOfKeyword)});
    m_ok->setText(m_ctx.text(texts::TopicTemplateOk));
    m_cancel->setText(m_ctx.text(texts::TopicTemplateCancel));
}

// Captions change only for a template column. Otherwise the topic captions set by Set_Lang stay in
// place.
void TFTopicTemplate::FormShow() {
    if (TopicTemplate) {
        setWindowTitle(m_ctx.text(texts::TopicTemplateSetTemplate));
        titleBand()->setDescription(m_ctx.text(texts::TopicTemplateSetTemplate2));
    }
    // Keywords are offered for a template column only; without any, the table keeps one
    // empty row.
    const auto list = TopicTemplate ? tables::topicTemplateKeywords(Pub_Sub)
                                    : std::vector<tables::TopicKeyword>{};
    // clearContents deletes the old items but keeps the row count, and setRowCount then resizes
    // the table to the new list.
    m_keywords->clearContents();
    // At least one row always exists. For example, an empty list gives one blank row, and five
    // keywords give five rows.
    m_keywords->setRowCount(std::max<int>(1, static_cast<int>(list.size())));
    for (int r = 0; r < m_keywords->rowCount(); ++r) {
        const bool has = r < static_cast<int>(list.size());
        auto* keyword =
            new QTableWidgetItem(has ? QString::fromLatin1(list[r].keyword) : QString());
        auto* desc = new QTableWidgetItem(has ? m_ctx.text(list[r].descriptionText) : QString());
        // Only the description column is read-only; the keyword cells keep the default editable
        // flag.
        desc->setFlags(desc->flags() & ~Qt::ItemIsEditable);
        m_keywords->setItem(r, 0, keyword);
        m_keywords->setItem(r, 1, desc);
    }
    m_editor->setFocus();
}

void TFTopicTemplate::setTemplateText(const QString& text) {
    m_editor->clear();
    m_editor->setPlainText(text);
}

QString TFTopicTemplate::templateText() const {
    return m_editor->toPlainText();
}

}  // namespace quillon::gui

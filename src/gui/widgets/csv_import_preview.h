#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace quillon::gui {

struct AppContext;

// The preview of a CSV import: the first rows as they will land in the table, the number of
// rows, and the first problem found. A file that cannot be read offers Cancel only; rows that
// the table's check refuses can still be imported and corrected before OK.
class CsvImportPreview final : public QDialog {
    Q_OBJECT
  public:
    struct Content {
        QStringList headers;            // the table's column headers, hidden ones included
        std::vector<QStringList> rows;  // the first rows
        QString summary;                // "12 rows in plant.csv. ..."
        QString problem;                // the first refusal or check failure; empty: none
        bool importable = false;
    };

    // Shows the preview; true when the user chose Import. In tests (see setTestAnswer) nothing
    // is shown and the queued answer is given.
    static bool ask(QWidget* parent, const AppContext& ctx, const Content& content);

    // Test seam: with an answer set, ask() records its content and answers without showing.
    static void setTestAnswer(std::optional<bool> answer);
    static const Content& lastShown();

    // The number of rows a preview shows.
    static constexpr int kPreviewRows = 20;

  private:
    CsvImportPreview(QWidget* parent, const AppContext& ctx, const Content& content);
};

}  // namespace quillon::gui

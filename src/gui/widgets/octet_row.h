#pragma once
#include <QLineEdit>
#include <QWidget>

#include <array>
#include <initializer_list>

class QLabel;

namespace quillon::gui {

// One octet field of an IPv4 address. A typed "." is never inserted: it moves the focus to
// the next field of the chain when that field can take it, and is dropped otherwise (and in
// the last field). Every other key behaves as in a plain field.
class OctetEdit final : public QLineEdit {
    Q_OBJECT
  public:
    explicit OctetEdit(QWidget* parent = nullptr);
    void setNextInChain(OctetEdit* next) { m_next = next; }
    OctetEdit* nextInChain() const { return m_next; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    OctetEdit* m_next = nullptr;
};

// Four octet fields with dot labels between them, 238 pixels wide (fields 55 wide at 0, 61,
// 122, 183). The fields are named <baseName>1 .. <baseName>4; within the row "." moves on.
class OctetRow final : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 238;
    static constexpr int kHeight = 21;

    OctetRow(const QString& baseName, QWidget* parent = nullptr);

    OctetEdit* field(int i) const { return m_fields.at(static_cast<std::size_t>(i)); }
    QString text(int i) const;
    void setText(int i, const QString& text);

    // Links the rows' fields into one chain: the last field of a row leads to the first of
    // the next.
    static void chain(std::initializer_list<OctetRow*> rows);

  private:
    std::array<OctetEdit*, 4> m_fields{};
    std::array<QLabel*, 3> m_dots{};
};

}  // namespace quillon::gui

/*
 * Implements a client-side data set. open() runs its command once and keeps the first result set
 * that has columns in a RowStore. m_live lists the store rows that exist, m_visible those that
 * pass the filter, and m_current indexes m_visible. Editing copies the current row into m_buffer,
 * which cellAt serves in place of the store during Edit or Insert. post writes the changed
 * base-table columns through generated INSERT, UPDATE or DELETE statements whose WHERE clause
 * matches the row as it was read, then reads the saved row again. Field and Record read cells
 * through the data set, and each notification goes through a helper that stays silent while
 * controls are disabled.
 */
#include "platform/data/dataset.h"

#include <QtCore/QRegularExpression>
#include <algorithm>
#include <cmath>

namespace data {

namespace {

// A static, so the reference it returns outlives the call when no row is current.
const Cell& nullCell()
{
    static const Cell cell;
    return cell;
}

QString bracketed(const QString& name)
{
    QString inner = name;
    // Closing brackets are doubled so that a name containing "]" stays one quoted identifier: a]b
    // becomes [a]]b].
    inner.replace(u']', QStringLiteral("]]"));
    return u'[' + inner + u']';
}

// Half of a UTF-16 surrogate pair on its own (typed or pasted apart from its
// other half) has no character to stand for: the database would keep "?".
void refuseLoneSurrogate(const QString& field, const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return;
    const QString text = value.toString();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate followed by a low one is skipped as a single character; any other
        // surrogate, whether alone or in reversed order, is refused.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            throw ConversionError(QStringLiteral("Pole \"%1\" zawiera niepełny znak (U+%2, połowę pary zastępczej "
                                                 "UTF-16); tekst nie został zapisany.")
                                      .arg(field, QString::number(text[i].unicode(), 16).toUpper()));
    }
}

// A number that the integer field's column cannot hold is refused, not stored
// as another number.
void refuseOutOfRange(const FieldDef& def, const QVariant& value)
{
    const std::optional<IntegerRange> range = integerRange(def.info.type);
    if (!range || value.isNull() || !value.isValid())
        return;
    // Converted through BigInt, so every integer type is checked as a 64-bit number against the
    // column's range.
    const long long number = convert::toType(value, FieldType::BigInt).toLongLong();
    if (!range->holds(number))
        throw IntegerRangeError(def.info.name, number, *range);
}

// An amount the field's column cannot keep is refused as it is given, not at the
// save: one beyond MONEY's range (a typed text that Currency cannot read as a number
// for that reason alone), or one with more digits than the server stores exactly.
void refuseAmountNotKept(const FieldDef& def, const QVariant& value, int digitsKept)
{
    if (def.info.type != FieldType::Currency || value.isNull() || !value.isValid())
        return;
    const bool typed = value.typeId() == QMetaType::QString;
    if (typed) {
        // Only a text shaped like a number with at most four decimals is tested here; other texts
        // are left for the conversion below to refuse.
        static const QRegularExpression number(QStringLiteral(R"(^[+-]?[\d ]*\d[.,]?\d{0,4}$)"));
        const QString text = value.toString().trimmed();
        if (number.match(text).hasMatch() && !Currency::parse(text))
            throw AmountRangeError(def.info.name, text, 0);
    }
    const Currency amount = convert::toType(value, FieldType::Currency).value<Currency>();
    // When digitsKept is 0 the precision check is skipped. Otherwise 1 234,5, which has 5
    // significant digits, is refused when digitsKept is 4.
    if (digitsKept > 0 && amount.significantDigits() > digitsKept)
        throw AmountRangeError(def.info.name, typed ? value.toString().trimmed() : amount.toDisplayString(4), digitsKept);
}

bool sameValue(const QVariant& stored, const QVariant& wanted, FieldType type, LocateOptions options)
{
    // NULL equals only NULL.
    if (stored.isNull() || wanted.isNull())
        return stored.isNull() && wanted.isNull();
    const bool text = stored.metaType().id() == QMetaType::QString;
    // Texts and GUIDs compare as strings, and GUIDs always ignore case, because their hexadecimal
    // digits may be written in either case.
    if (text || type == FieldType::Guid) {
        const QString a = stored.toString(), b = wanted.toString();
        const Qt::CaseSensitivity cs = (options & unsigned(LocateOption::CaseInsensitive)) || type == FieldType::Guid
                                           ? Qt::CaseInsensitive
                                           : Qt::CaseSensitive;
        // With PartialKey, a stored "Warsaw" matches a wanted "War".
        if (options & unsigned(LocateOption::PartialKey))
            return a.startsWith(b, cs);
        return a.compare(b, cs) == 0;
    }
    // Amounts compare by their scaled counts.
    if (stored.metaType() == QMetaType::fromType<Currency>())
        return stored.value<Currency>() == wanted.value<Currency>();
    return stored == wanted;
}

} // namespace

// --- Field ---------------------------------------------------------------------

QString Field::name() const { return m_dataSet->m_layout.fields[std::size_t(m_column)].info.name; }
FieldType Field::type() const { return m_dataSet->m_layout.fields[std::size_t(m_column)].info.type; }
int Field::size() const { return m_dataSet->m_layout.fields[std::size_t(m_column)].info.size; }
// Any flag at all, not only Computed, makes the field read-only.
bool Field::isReadOnly() const { return m_dataSet->m_layout.fields[std::size_t(m_column)].flags != NoFlags; }

const Cell& Field::cell() const
{
    // A Field bound to a store row, as a Record gives it, reads that row; otherwise it follows the
    // current row, and with no current row it reads as NULL.
    const int row = m_storeRow >= 0 ? m_storeRow : m_dataSet->currentStoreRow();
    return row < 0 ? nullCell() : m_dataSet->cellAt(row, m_column);
}

bool Field::isNull() const { return cell().isNull(); }

CellValue Field::read() const { return CellValue(m_dataSet->m_store, cell(), type()); }

QVariant Field::value() const { return read().value(); }
QString Field::asString() const { return read().asString(); }
long long Field::asLargeInt() const { return read().asLargeInt(); }
int Field::asInteger() const { return int(asLargeInt()); }
bool Field::asBoolean() const { return read().asBoolean(); }
QDateTime Field::asDateTime() const { return read().asDateTime(); }
QDate Field::asDate() const { return asDateTime().date(); }
Currency Field::asCurrency() const { return read().asCurrency(); }
double Field::asFloat() const { return read().asFloat(); }

void Field::setValue(const QVariant& value)
{
    // Fields bound to a fixed store row, as filter predicates receive them, can only be read.
    if (m_storeRow >= 0)
        throw DataSetError(QStringLiteral("%1: Field '%2' cannot be modified").arg(m_dataSet->label(), name()));
    m_dataSet->setCell(m_column, value);
}

Field Record::field(const QString& name) const
{
    // Looks the column up by name, failing when it is absent, and binds the field to this record's
    // store row.
    return Field(m_dataSet, m_dataSet->field(name).index(), m_storeRow);
}

// --- DataSet: set-up and opening --------------------------------------------------

DataSet::DataSet(Connection* connection, QObject* parent) : QObject(parent), m_connection(connection) {}

DataSet::~DataSet() = default;

QString DataSet::label() const
{
    return objectName().isEmpty() ? QStringLiteral("DataSet") : objectName();
}

void DataSet::failUse(const QString& message) const
{
    throw DataSetError(label() + QStringLiteral(": ") + message);
}

void DataSet::setCommandText(const QString& text)
{
    m_text = text;
    m_type = CommandType::Text;
    // Setting a text also resets the type to Text, so its markers are always parsed here, unlike
    // Command.
    m_parameters.parseFromSql(text);
}

void DataSet::setProcedure(const QString& name)
{
    m_text = name;
    // A procedure name is not parsed; its parameters stay as they were set.
    m_type = CommandType::StoredProcedure;
}

void DataSet::declareField(const QString& name, FieldType type, int size, unsigned flags)
{
    m_declared.append(DeclaredField{name, type, size, flags});
}

void DataSet::open()
{
    // Opening an open data set does nothing; close() must come first to run the command again.
    if (active())
        return;
    if (!m_connection)
        failUse(QStringLiteral("Missing Connection or ConnectionString"));
    ExecuteResult result = m_connection->execute(MakeRequest(m_type, m_text, m_parameters, m_timeout));

    // Statements ahead of the query may give results without columns; the first result that has
    // columns is taken as the answer.
    auto answer = std::find_if(result.resultSets.begin(), result.resultSets.end(),
                               [](const ResultSet& rs) { return !rs.columns.isEmpty(); });
    if (answer == result.resultSets.end())
        failUse(QStringLiteral("CommandText does not return a result set"));

    QString missing;
    // The layout comes from the answer's columns and the declared fields. A non-empty missing
    // names a declared field that could not be placed, and the open fails before any state has
    // changed.
    FieldLayout layout(answer->columns, m_declared, &missing);
    if (!missing.isEmpty())
        failUse(QStringLiteral("Field '%1' not found").arg(missing));
    m_layout = std::move(layout);
    m_store = std::move(answer->rows);
    // Every fetched row starts live, in the order it was fetched.
    m_live.resize(std::size_t(m_store.rowCount()));
    for (int i = 0; i < m_store.rowCount(); ++i)
        m_live[std::size_t(i)] = i;
    // The base table is described again before the next write, since the new answer may come from
    // another table.
    m_baseColumnsRead = false;
    m_unverified.clear();
    rebuildVisible();
    // An opened set stands on its first row with BOF set; EOF is set as well only when there are
    // no rows.
    m_current = m_visible.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_visible.empty();
    setState(State::Browse);
    notifyReset();
    if (afterOpen)
        afterOpen(*this);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::close()
{
    if (!active())
        return;
    m_layout.clear();
    m_store = RowStore();
    m_live.clear();
    m_visible.clear();
    m_buffer.clear();
    m_changed.clear();
    m_modified = false;
    m_insertStoreRow = -1;
    m_unverified.clear();
    m_current = -1;
    m_bof = m_eof = true;
    setState(State::Inactive);
    notifyReset();
}

// --- fields --------------------------------------------------------------------------

int DataSet::fieldIndex(const QString& name) const
{
    return m_layout.indexOf(name);
}

Field DataSet::field(const QString& name)
{
    const int column = fieldIndex(name);
    if (column < 0)
        failUse(QStringLiteral("Field '%1' not found").arg(name));
    return Field(this, column);
}

QStringList DataSet::fieldNames() const
{
    QStringList names;
    for (const FieldDef& def : m_layout.fields)
        names.append(def.info.name);
    return names;
}

int DataSet::currentStoreRow() const
{
    // -1 on an empty set, or when a filter hides every row.
    return m_current < 0 || m_current >= int(m_visible.size()) ? -1 : m_visible[std::size_t(m_current)];
}

const Cell& DataSet::cellAt(int storeRow, int column) const
{
    // While editing, the current row is read from the buffer, so reads see unsaved values; other
    // rows, and every row in Browse, come from the store.
    if (m_state != State::Browse && m_state != State::Inactive && storeRow == currentStoreRow())
        return m_buffer[std::size_t(column)];
    return m_store.cell(storeRow, column);
}

void DataSet::setCell(int column, const QVariant& value)
{
    // Every check comes before the buffer changes, so a refused value leaves the row as it was.
    requireEditing();
    const FieldDef& def = m_layout.fields[std::size_t(column)];
    if (def.flags != NoFlags)
        failUse(QStringLiteral("Field '%1' cannot be modified").arg(def.info.name));
    refuseLoneSurrogate(def.info.name, value);
    refuseOutOfRange(def, value);
    // Without a backend, 0 digits kept turns the precision check off.
    refuseAmountNotKept(def, value, m_connection && m_connection->backend() ? m_connection->backend()->amountDigitsKept() : 0);
    m_store.setValue(m_buffer[std::size_t(column)], value, def.info.type);
    // These marks decide which columns writeInsert and writeUpdate send.
    m_changed[std::size_t(column)] = true;
    m_modified = true;
    notifyRow(m_current);
}

QVariant DataSet::valueAt(int row, int column) const
{
    // row is an index into the visible rows, not a store row.
    return m_store.value(cellAt(m_visible[std::size_t(row)], column), m_layout.fields[std::size_t(column)].info.type);
}

QString DataSet::textAt(int row, int column) const
{
    return CellValue(m_store, cellAt(m_visible[std::size_t(row)], column), m_layout.fields[std::size_t(column)].info.type).asString();
}

// --- moving --------------------------------------------------------------------------

void DataSet::requireActive() const
{
    if (!active())
        failUse(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void DataSet::requireEditing() const
{
    if (m_state != State::Edit && m_state != State::Insert)
        failUse(QStringLiteral("Dataset not in edit or insert mode"));
}

void DataSet::checkBrowseMode()
{
    requireActive();
    // updatingRecord is emitted before m_modified is read, so a handler that sets fields causes
    // the row to be posted; a row with nothing set is cancelled.
    if (m_state == State::Edit || m_state == State::Insert) {
        Q_EMIT updatingRecord();
        if (m_modified)
            post();
        else
            cancel();
    }
}

int DataSet::recordCount() const
{
    if (!active())
        return 0;
    // A row being inserted is already in m_visible but is not counted.
    return int(m_visible.size()) - (m_state == State::Insert ? 1 : 0);
}

int DataSet::recNo() const
{
    if (m_state == State::Insert || m_current < 0)
        return -1;
    return m_current + 1;
}

void DataSet::moveTo(int row)
{
    m_current = row;
    notifyCurrent();
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::first()
{
    checkBrowseMode();
    // first() sets BOF even on a non-empty set; EOF only when the set is empty.
    m_bof = true;
    m_eof = m_visible.empty();
    moveTo(m_visible.empty() ? -1 : 0);
}

void DataSet::last()
{
    checkBrowseMode();
    m_eof = true;
    m_bof = m_visible.empty();
    moveTo(int(m_visible.size()) - 1);
}

void DataSet::moveBy(int distance)
{
    checkBrowseMode();
    // An empty set or a zero distance changes neither the position nor the BOF and EOF flags.
    if (m_visible.empty() || distance == 0)
        return;
    const int target = m_current + distance;
    const int lastRow = int(m_visible.size()) - 1;
    // Overshooting sets a flag and clamps to the end row. From row 0 of 3, moveBy(-1) sets BOF and
    // stays on row 0 without afterScroll; moveBy(5) sets EOF and moves to row 2.
    m_bof = target < 0;
    m_eof = target > lastRow;
    const int row = std::clamp(target, 0, lastRow);
    if (row != m_current)
        moveTo(row);
}

void DataSet::next() { moveBy(1); }
void DataSet::prior() { moveBy(-1); }

void DataSet::setRecNo(int recNo)
{
    checkBrowseMode();
    // Numbers outside 1..count, and the current one, are ignored without error.
    if (recNo >= 1 && recNo <= int(m_visible.size()) && recNo - 1 != m_current) {
        m_bof = m_eof = false;
        moveTo(recNo - 1);
    }
}

// A bookmark holds the store row, so it still finds its row after other rows are inserted, deleted
// or filtered out.
Bookmark DataSet::bookmark() const { return Bookmark{active() ? currentStoreRow() : -1}; }

bool DataSet::bookmarkValid(const Bookmark& bookmark) const
{
    return bookmark.isValid() && std::find(m_visible.begin(), m_visible.end(), bookmark.storeRow) != m_visible.end();
}

void DataSet::gotoBookmark(const Bookmark& bookmark)
{
    checkBrowseMode();
    auto it = std::find(m_visible.begin(), m_visible.end(), bookmark.storeRow);
    if (!bookmark.isValid() || it == m_visible.end())
        failUse(QStringLiteral("Record not found"));
    m_bof = m_eof = false;
    moveTo(int(it - m_visible.begin()));
}

bool DataSet::locate(const QString& fields, const QVariantList& values, LocateOptions options)
{
    checkBrowseMode();
    // Field names are separated by ";", as in "Name;City" with two values.
    const QStringList names = fields.split(u';', Qt::SkipEmptyParts);
    if (names.size() != values.size())
        failUse(QStringLiteral("Locate needs one value per field"));
    std::vector<int> columns;
    QVariantList wanted;
    for (int i = 0; i < names.size(); ++i) {
        const int column = field(names[i]).index();
        columns.push_back(column);
        const FieldType type = m_layout.fields[std::size_t(column)].info.type;
        try {
            // With PartialKey the wanted value stays as given for the prefix comparison. Otherwise
            // it is converted to the field's type, and a value that cannot be converted means no
            // row can match.
            const bool keepText = options & unsigned(LocateOption::PartialKey);
            wanted.append(keepText ? values[i] : convert::toType(values[i], type));
        } catch (const ConversionError&) {
            return false;
        }
    }
    // The search starts at the first visible row, not at the current one, and the first match
    // becomes current.
    for (std::size_t row = 0; row < m_visible.size(); ++row) {
        bool match = true;
        for (std::size_t i = 0; match && i < columns.size(); ++i) {
            const FieldType type = m_layout.fields[std::size_t(columns[i])].info.type;
            // The store is read directly, since checkBrowseMode has already ended any edit.
            const QVariant stored = m_store.value(m_store.cell(m_visible[row], columns[i]), type);
            match = sameValue(stored, wanted[int(i)], type, options);
        }
        if (match) {
            m_bof = m_eof = false;
            moveTo(int(row));
            return true;
        }
    }
    return false;
}

// --- filter and controls ---------------------------------------------------------

bool DataSet::rowPasses(int storeRow) const
{
    // Every row passes while filtering is off or no predicate is set.
    return !m_filtered || !m_filter || m_filter(Record(const_cast<DataSet*>(this), storeRow));
}

void DataSet::rebuildVisible()
{
    m_visible.clear();
    m_visible.reserve(m_live.size());
    for (int row : m_live) {
        if (rowPasses(row))
            m_visible.push_back(row);
    }
}

void DataSet::setFilter(std::function<bool(const Record&)> predicate)
{
    m_filter = std::move(predicate);
    // A new predicate applies at once only while filtering is on, and the cursor then goes back to
    // the first row.
    if (m_filtered && active()) {
        checkBrowseMode();
        rebuildVisible();
        notifyReset();
        first();
    }
}

void DataSet::setFiltered(bool on)
{
    if (on == m_filtered)
        return;
    if (active())
        checkBrowseMode();
    m_filtered = on;
    if (active()) {
        rebuildVisible();
        notifyReset();
        first();
    }
}

void DataSet::enableControls()
{
    // Disabling nests: only the call that brings the count to zero sends a full refresh, the state
    // and the position, to cover everything suppressed in between.
    if (m_controlsDisabled > 0 && --m_controlsDisabled == 0) {
        notifyReset();
        Q_EMIT stateChanged(m_state);
        Q_EMIT currentRowChanged(m_current);
    }
}

void DataSet::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    if (!controlsDisabled())
        Q_EMIT stateChanged(state);
}

void DataSet::notifyReset()
{
    if (!controlsDisabled())
        Q_EMIT rowsReset();
}

void DataSet::notifyRow(int row)
{
    if (!controlsDisabled())
        Q_EMIT rowChanged(row);
}

void DataSet::notifyCurrent()
{
    if (!controlsDisabled())
        Q_EMIT currentRowChanged(m_current);
}

// --- editing ----------------------------------------------------------------------

void DataSet::append()
{
    checkBrowseMode();
    // append puts the new row after all visible rows, while insert puts it at the current index
    // and pushes the current row down.
    startNewRow(int(m_visible.size()));
}

void DataSet::insert()
{
    checkBrowseMode();
    startNewRow(m_current < 0 ? 0 : m_current);
}

void DataSet::startNewRow(int position)
{
    // The store row to return to if the insert is cancelled.
    m_storeRowBeforeInsert = m_current < 0 ? -1 : currentStoreRow();
    // The new row is reserved at the end of the store at once, but it joins m_live only when
    // posted.
    m_insertStoreRow = m_store.appendRow();
    m_visible.insert(m_visible.begin() + position, m_insertStoreRow);
    m_current = position;
    // The buffer starts as all NULL with nothing marked changed.
    m_buffer.assign(m_layout.fields.size(), Cell());
    m_changed.assign(m_layout.fields.size(), false);
    m_bof = m_eof = false;
    setState(State::Insert);
    notifyReset();
    notifyCurrent();
    if (onNewRecord) {
        try {
            onNewRecord(*this);
        } catch (...) {
            cancel();
            throw;
        }
    }
    m_modified = false; // defaults set for a new row do not make it changed
    if (afterInsert)
        afterInsert(*this);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::edit()
{
    requireActive();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    // Editing an empty set starts an insert instead.
    if (isEmpty())
        return insert();
    const Cell* row = m_store.row(currentStoreRow());
    // The buffer is a copy of the stored row, so cancelling an edit only has to leave Edit; the
    // store was never touched.
    m_buffer.assign(row, row + m_layout.fields.size());
    m_changed.assign(m_layout.fields.size(), false);
    m_modified = false;
    setState(State::Edit);
}

void DataSet::post()
{
    requireActive();
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    Q_EMIT updatingRecord();
    if (beforePost)
        beforePost(*this);
    const int storeRow = currentStoreRow();
    // Batch mode sends nothing to the server. An update with no writable changes sends nothing
    // either and returns false, which also skips the re-read.
    const bool written = !m_batchMode && (m_state == State::Insert ? writeInsert() : writeUpdate());
    // The buffer reaches the store only after the write succeeds; a write that throws leaves the
    // set in Edit or Insert with its buffer intact.
    std::copy(m_buffer.begin(), m_buffer.end(), m_store.row(storeRow));
    if (written)
        rereadSavedRow(storeRow);
    if (m_state == State::Insert) {
        // The new row takes its place among the live rows: before the shown row that follows it.
        auto after = m_current + 1 < int(m_visible.size())
                         ? std::find(m_live.begin(), m_live.end(), m_visible[std::size_t(m_current + 1)])
                         : m_live.end();
        m_live.insert(after, storeRow);
        m_insertStoreRow = -1;
    }
    m_modified = false;
    setState(State::Browse);
    notifyRow(m_current);
    if (afterPost)
        afterPost(*this);
}

void DataSet::cancel()
{
    if (m_state == State::Insert) {
        // Nothing of the new row stays: its reserved row goes, and the cursor
        // returns to the row it stood on before.
        m_visible.erase(m_visible.begin() + m_current);
        // The reserved store row is removed only while it is still the last one, so no other store
        // row changes its number.
        if (m_insertStoreRow == m_store.rowCount() - 1)
            m_store.removeLastRow();
        m_insertStoreRow = -1;
        const auto before = std::find(m_visible.begin(), m_visible.end(), m_storeRowBeforeInsert);
        // When the earlier row is no longer visible, the cursor keeps its index, clamped to the
        // last row.
        m_current = before != m_visible.end() ? int(before - m_visible.begin())
                                              : std::min(m_current, int(m_visible.size()) - 1);
        m_bof = m_current <= 0;
        m_eof = m_visible.empty();
        m_modified = false;
        setState(State::Browse);
        notifyReset();
        notifyCurrent();
    } else if (m_state == State::Edit) {
        m_modified = false;
        setState(State::Browse);
        notifyRow(m_current);
    }
}

void DataSet::deleteRecord()
{
    requireActive();
    if (m_state == State::Insert)
        return cancel();
    // An edit in progress is dropped, not saved, before the delete.
    if (m_state == State::Edit)
        cancel();
    if (isEmpty())
        failUse(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (beforeDelete)
        beforeDelete(*this);
    const int storeRow = currentStoreRow();
    // The server row is deleted first, so a delete that throws leaves the row in both lists.
    if (!m_batchMode)
        writeDelete();
    m_live.erase(std::find(m_live.begin(), m_live.end(), storeRow));
    m_visible.erase(m_visible.begin() + m_current);
    // The cursor keeps its index, which now shows the following row, or moves to the new last row;
    // it becomes -1 when the set is empty.
    m_current = std::min(m_current, int(m_visible.size()) - 1);
    m_eof = m_visible.empty();
    m_bof = m_visible.empty();
    notifyReset();
    notifyCurrent();
    if (afterDelete)
        afterDelete(*this);
    if (afterScroll)
        afterScroll(*this);
}

// --- writing to the base table ----------------------------------------------------

QString DataSet::resolvedUpdateTable() const
{
    // An explicit update table wins. Otherwise every field that names a base table must name the
    // same one, ignoring case, and two different tables give an empty name.
    if (!m_updateTable.isEmpty())
        return m_updateTable;
    QString table;
    for (const FieldDef& def : m_layout.fields) {
        if (def.info.baseTable.isEmpty())
            continue;
        if (!table.isEmpty() && table.compare(def.info.baseTable, Qt::CaseInsensitive) != 0)
            return QString();
        table = def.info.baseTable;
    }
    return table;
}

const QList<TableColumn>& DataSet::baseColumns()
{
    // Described once per open; the connection also caches descriptions per database and table.
    if (!m_baseColumnsRead) {
        const QString table = resolvedUpdateTable();
        if (table.isEmpty())
            m_connection->fail({makeError(hresult::Unspecified, 0,
                                          QStringLiteral("Insufficient base table information for updating or refreshing."),
                                          QString())});
        m_baseColumns = m_connection->describeTable(table);
        m_baseColumnsRead = true;
    }
    return m_baseColumns;
}

QStringList DataSet::knownKeyFields() const
{
    // Explicit key fields come first; only without them, and only once the table has been
    // described, is its primary key used.
    QStringList keys = m_keyFields.split(u';', Qt::SkipEmptyParts);
    if (keys.isEmpty() && m_baseColumnsRead) {
        for (const TableColumn& column : m_baseColumns) {
            if (column.primaryKey)
                keys.append(column.name);
        }
    }
    for (QString& key : keys)
        key = key.trimmed();
    // One key missing from the data set's fields gives no keys at all, so the row cannot be
    // identified.
    if (std::any_of(keys.begin(), keys.end(), [this](const QString& k) { return fieldIndex(k) < 0; }))
        return {};
    return keys;
}

QStringList DataSet::resolvedKeyFields()
{
    // The table is described here only when its primary key is needed.
    if (m_keyFields.isEmpty())
        baseColumns();
    const QStringList keys = knownKeyFields();
    if (keys.isEmpty())
        m_connection->fail({makeError(hresult::Unspecified, 1009,
                                      QStringLiteral("Insufficient key column information for updating or refreshing."),
                                      QString())});
    return keys;
}

Parameter DataSet::cellParameter(const QString& name, int column, const Cell& cell) const
{
    Parameter p;
    p.name = name;
    p.type = m_layout.fields[std::size_t(column)].info.type;
    // A known column type from the base table replaces the field's type for the parameter, but the
    // value is still read with the field's type.
    for (const TableColumn& base : m_baseColumns) {
        if (base.type != FieldType::Unknown
            && base.name.compare(m_layout.fields[std::size_t(column)].info.name, Qt::CaseInsensitive) == 0)
            p.type = base.type;
    }
    p.value = m_store.value(cell, m_layout.fields[std::size_t(column)].info.type);
    return p;
}

namespace {
// The columns of the edited row that may be written: changed, present in the
// base table, writable there and not computed here.
std::vector<int> writableChanged(const std::vector<bool>& changed, const QList<TableColumn>& base,
                                 const std::function<const ColumnInfo&(int)>& info,
                                 const std::function<unsigned(int)>& flags)
{
    std::vector<int> columns;
    for (int c = 0; c < int(changed.size()); ++c) {
        // A column is written only if it was set during this edit or insert, is not computed, and
        // appears writable in the base table under the same name, ignoring case.
        if (!changed[std::size_t(c)] || (flags(c) & Computed))
            continue;
        for (const TableColumn& column : base) {
            if (column.writable && column.name.compare(info(c).name, Qt::CaseInsensitive) == 0) {
                columns.push_back(c);
                break;
            }
        }
    }
    return columns;
}
} // namespace

bool DataSet::writeInsert()
{
    const QList<TableColumn>& base = baseColumns();
    auto info = [this](int c) -> const ColumnInfo& { return m_layout.fields[std::size_t(c)].info; };
    auto flags = [this](int c) { return m_layout.fields[std::size_t(c)].flags; };
    QStringList names, markers;
    QList<Parameter> params;
    for (int c : writableChanged(m_changed, base, info, flags)) {
        // Markers are numbered p0, p1, … in params order, so each marker stays paired with its
        // parameter.
        const QString marker = QStringLiteral("p%1").arg(params.size());
        names.append(bracketed(info(c).name));
        markers.append(u':' + marker);
        params.append(cellParameter(marker, c, m_buffer[std::size_t(c)]));
    }
    const QString table = bracketed(resolvedUpdateTable());
    // With no writable column set, a row of all defaults is inserted.
    QString sql = names.isEmpty()
                      ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                      : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), markers.join(u','));
    // The server numbers the new row (an identity is never written, as on SQL
    // Server): the client copy takes the number, so that the row can be found
    // again by its key (as the provider's resync does).
    const int identity = identityField();
    // The identity query goes in the same batch, so it runs in the insert's scope and its answer
    // is the last result set.
    if (identity >= 0)
        sql += QStringLiteral(";\r\nSELECT SCOPE_IDENTITY() AS NewKey");
    // false: an insert does not have to report an affected row.
    const ExecuteResult result = runPost(sql, params, false);
    if (identity >= 0 && !result.resultSets.empty() && result.resultSets.back().rows.rowCount() > 0) {
        const ResultSet& answer = result.resultSets.back();
        // The new key is read without a type and stored with the identity field's type; a NULL
        // answer leaves the buffer as it was.
        const QVariant key = answer.rows.value(answer.rows.cell(0, 0), FieldType::Unknown);
        if (!key.isNull())
            m_store.setValue(m_buffer[std::size_t(identity)], key, m_layout.fields[std::size_t(identity)].info.type);
    }
    return true;
}

// The field that holds the base table's identity column; -1 when none does.
int DataSet::identityField() const
{
    for (int c = 0; c < fieldCount(); ++c) {
        if (holdsBaseColumn(c) && baseColumnOf(c)->identity)
            return c;
    }
    return -1;
}

bool DataSet::writeUpdate()
{
    const QList<TableColumn>& base = baseColumns();
    auto info = [this](int c) -> const ColumnInfo& { return m_layout.fields[std::size_t(c)].info; };
    auto flags = [this](int c) { return m_layout.fields[std::size_t(c)].flags; };
    const std::vector<int> columns = writableChanged(m_changed, base, info, flags);
    // No writable change means no statement and false, so post does not re-read the row.
    if (columns.empty())
        return false;
    QList<Parameter> params;
    QStringList sets;
    for (int c : columns) {
        const QString marker = QStringLiteral("p%1").arg(params.size());
        params.append(cellParameter(marker, c, m_buffer[std::size_t(c)]));
        sets.append(bracketed(info(c).name) + QStringLiteral("=:") + marker);
    }
    // The condition's parameters follow the SET ones and continue their numbering.
    const QString where = readRowCondition(params);
    runPost(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(bracketed(resolvedUpdateTable()), sets.join(u','), where),
            params, true);
    return true;
}

void DataSet::writeDelete()
{
    QList<Parameter> params;
    const QString where = readRowCondition(params);
    runPost(QStringLiteral("DELETE FROM %1 WHERE %2").arg(bracketed(resolvedUpdateTable()), where), params, true);
}

namespace {
void copyCell(const RowStore& from, const Cell& cell, RowStore& to, Cell& target)
{
    // Text and byte cells are copied through the target store's setters with the source store's
    // data; cells of other kinds are copied as they are.
    if (cell.kind == Cell::Text)
        to.setText(target, from.textData(cell), cell.length);
    else if (cell.kind == Cell::Bytes)
        to.setBytes(target, from.textData(cell), cell.length);
    else
        target = cell;
}
} // namespace

// The saved row is read again by its key, so that the next save of it compares
// what the server holds now (what this data set wrote, with what the server
// rounded, filled in or computed) rather than what was read before this save.
// A row that its key does not find keeps what was written, its columns not
// compared; a re-read that fails keeps what was written, compared as written.
void DataSet::rereadSavedRow(int storeRow)
{
    const QStringList keys = knownKeyFields();
    std::vector<int> columns;
    QStringList names;
    for (int c = 0; c < fieldCount(); ++c) {
        // Keys are not read again, since the row is found by them.
        if (holdsBaseColumn(c) && !keys.contains(m_layout.fields[std::size_t(c)].info.name, Qt::CaseInsensitive)) {
            columns.push_back(c);
            names.append(bracketed(m_layout.fields[std::size_t(c)].info.name));
        }
    }
    if (columns.empty())
        return;
    // Without keys the row cannot be found again, so its columns are marked unverified and left
    // out of later WHERE clauses.
    if (keys.isEmpty())
        return markUnverified(storeRow, columns);
    Request request;
    request.text = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                       .arg(names.join(u','), bracketed(resolvedUpdateTable()), keyCondition(request.parameters));
    request.timeoutSeconds = m_timeout;
    ExecuteResult result;
    try {
        result = m_connection->execute(request);
    } catch (const DatabaseError&) {
        return;
    }
    const auto answer = std::find_if(result.resultSets.begin(), result.resultSets.end(),
                                     [](const ResultSet& rs) { return !rs.columns.isEmpty(); });
    // Anything but exactly one row also leaves the columns unverified.
    if (answer == result.resultSets.end() || answer->rows.rowCount() != 1)
        return markUnverified(storeRow, columns);
    // The answer's columns follow the order of names, so answer column i goes to field columns[i].
    for (std::size_t i = 0; i < columns.size(); ++i)
        copyCell(answer->rows, answer->rows.cell(0, int(i)), m_store, m_store.cell(storeRow, columns[i]));
    // A successful re-read makes every column of the row comparable again.
    m_unverified.remove(storeRow);
}

void DataSet::markUnverified(int storeRow, const std::vector<int>& columns)
{
    // Marks are sized to the field count with false as the default, so a row marked twice keeps
    // the columns from both.
    std::vector<bool>& marks = m_unverified[storeRow];
    marks.resize(m_layout.fields.size(), false);
    for (int c : columns)
        marks[std::size_t(c)] = true;
}

namespace {
// "dbo.[Osoby]" and "Osoby" name the same table.
QString bareTableName(const QString& table)
{
    QString name = table.section(u'.', -1).trimmed();
    return name.remove(u'[').remove(u']').remove(u'"').toCaseFolded();
}
} // namespace

// The current row as it was read: its key, and every other column of the base
// table that the data set read from it. A row that someone else changed since it
// was read is not found, and the post is refused as a row that cannot be located.
QString DataSet::readRowCondition(QList<Parameter>& params)
{
    // baseColumns comes first so that key resolution and the choice of compared columns see the
    // described table.
    baseColumns();
    QString where = keyCondition(params);
    const QStringList keys = resolvedKeyFields();
    const int storeRow = currentStoreRow();
    for (int c = 0; c < fieldCount(); ++c) {
        if (isComparedColumn(c, keys, storeRow))
            where += QStringLiteral(" AND ") + readValueCondition(c, m_store.cell(storeRow, c), params);
    }
    return where;
}

// The base table's column of the field's name; null when the table has none.
const TableColumn* DataSet::baseColumnOf(int column) const
{
    const QString& name = m_layout.fields[std::size_t(column)].info.name;
    const auto base = std::find_if(m_baseColumns.begin(), m_baseColumns.end(), [&](const TableColumn& b) {
        return b.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    return base == m_baseColumns.end() ? nullptr : &*base;
}

// Whether the field holds a column of the base table as stored: neither computed
// by the query or the program, nor of another table, nor one of two fields of the
// same name whose tables the server did not tell.
bool DataSet::holdsBaseColumn(int column) const
{
    const FieldDef& def = m_layout.fields[std::size_t(column)];
    if ((def.flags & Computed) || def.info.expression)
        return false;
    // A field that names another table, such as a joined column, is neither written nor compared.
    if (!def.info.baseTable.isEmpty() && bareTableName(def.info.baseTable) != bareTableName(resolvedUpdateTable()))
        return false;
    if (def.info.baseTable.isEmpty()) {
        const auto sameName = [&](const FieldDef& other) {
            return other.info.name.compare(def.info.name, Qt::CaseInsensitive) == 0;
        };
        // Without a table to tell them apart, a name held by two fields counts as belonging to no
        // table.
        if (std::count_if(m_layout.fields.begin(), m_layout.fields.end(), sameName) > 1)
            return false;
    }
    return baseColumnOf(column) != nullptr;
}

// A column is compared when it is known to hold the base table's value as read
// (or as saved and read again): every column of that table the data set holds,
// the long texts too, but the key and a text that the backend could not read as
// the column's type.
bool DataSet::isComparedColumn(int column, const QStringList& keys, int storeRow)
{
    if (!holdsBaseColumn(column) || keys.contains(m_layout.fields[std::size_t(column)].info.name, Qt::CaseInsensitive))
        return false;
    const auto unverified = m_unverified.constFind(storeRow);
    // Columns of a row that could not be read again after its last save are not compared.
    if (unverified != m_unverified.constEnd() && (*unverified)[std::size_t(column)])
        return false;
    const FieldType type = baseColumnOf(column)->type;
    const bool text = m_store.cell(storeRow, column).kind == Cell::Text;
    // Cells that are not text are always compared; text cells only when the column is text, a GUID
    // or of unknown type.
    return !text || type == FieldType::Text || type == FieldType::Guid || type == FieldType::Unknown;
}

// The column equals the value read: NULL as NULL; an amount within half of the
// client's last decimal (the server may keep more decimals, or a binary number
// a hair off the amount); a date-time within the millisecond the client keeps
// (SQL Server's datetime counts in thirds of a hundredth); a float to its 14th
// digit; anything else exactly.
QString DataSet::readValueCondition(int column, const Cell& cell, QList<Parameter>& params) const
{
    const QString name = bracketed(m_layout.fields[std::size_t(column)].info.name);
    if (cell.isNull())
        return name + QStringLiteral(" IS NULL");
    const auto marker = [&](Parameter p) -> QString {
        p.name = QStringLiteral("p%1").arg(params.size());
        params.append(p);
        return u':' + params.constLast().name;
    };
    const auto between = [&](FieldType type, const QVariant& low, const QVariant& high) -> QString {
        Parameter bound;
        bound.type = type;
        bound.value = low;
        const QString lowMarker = marker(bound);
        bound.value = high;
        return name + QStringLiteral(" BETWEEN ") + lowMarker + QStringLiteral(" AND ") + marker(bound);
    };
    if (cell.kind == Cell::DateTime)
        return between(FieldType::DateTime, dateTimeFromKey(cell.integer - 1), dateTimeFromKey(cell.integer + 1));
    if (cell.kind == Cell::Float) {
        // Drivers that pass floats as text keep 15 digits of them.
        const double margin = std::abs(cell.real) * 1e-14;
        return between(FieldType::Float, cell.real - margin, cell.real + margin);
    }
    const QString value = marker(cellParameter(QString(), column, cell));
    const TableColumn* base = baseColumnOf(column);
    // Both sides are cast to the column's comparedAs type before they are compared.
    if (base && !base->comparedAs.isEmpty())
        return QStringLiteral("CAST(%1 AS %3)=CAST(%2 AS %3)").arg(name, value, base->comparedAs);
    // the difference, not the bounds: an amount with the margin added may hold more
    // digits than the server's amounts keep, the difference of two amounts never does
    if (cell.kind == Cell::Money)
        return QStringLiteral("ABS(%1 - %2) <= 0.00005").arg(name, value);
    return name + u'=' + value;
}

// The current row's key as it was read.
QString DataSet::keyCondition(QList<Parameter>& params)
{
    const int storeRow = currentStoreRow();
    QStringList where;
    for (const QString& key : resolvedKeyFields()) {
        const int c = fieldIndex(key);
        const QString column = bracketed(m_layout.fields[std::size_t(c)].info.name);
        const Cell& old = m_store.cell(storeRow, c);
        // A NULL key is matched with IS NULL, because = NULL matches no row in SQL.
        if (old.isNull()) {
            where.append(column + QStringLiteral(" IS NULL"));
            continue;
        }
        const QString marker = QStringLiteral("p%1").arg(params.size());
        params.append(cellParameter(marker, c, old));
        where.append(column + QStringLiteral("=:") + marker);
    }
    return where.join(QStringLiteral(" AND "));
}

ExecuteResult DataSet::runPost(const QString& sql, const QList<Parameter>& params, bool mustHitRow)
{
    Request request;
    request.text = sql;
    request.parameters = params;
    request.timeoutSeconds = m_timeout;
    ExecuteResult result;
    try {
        result = m_connection->execute(request);
    } catch (const DatabaseError& error) {
        // A row write that breaks an integrity rule is reported as the
        // provider's integrity violation, whose number the error handler translates.
        ProviderErrorList records = error.records();
        // SQLSTATE 23000 is the standard class for integrity constraint violations.
        const bool integrity = std::any_of(records.begin(), records.end(),
                                           [](const ProviderErrorRecord& r) { return r.sqlState == u"23000"; });
        if (integrity) {
            for (ProviderErrorRecord& record : records) {
                if (record.number == hresult::CommandError)
                    record.number = hresult::IntegrityViolation;
            }
        }
        // fail files the adjusted records as the connection's errors, replacing those execute
        // stored, and throws.
        m_connection->fail(records);
    }
    // Zero rows affected by an UPDATE or DELETE means the WHERE clause found no row as it was
    // read, for instance because another session changed a compared column.
    if (mustHitRow && result.rowsAffected == 0)
        m_connection->fail({makeError(hresult::RowChanged, 32,
                                      QStringLiteral("Row cannot be located for updating. Some values may have been "
                                                     "changed since it was last read."),
                                      QString())});
    return result;
}

} // namespace data

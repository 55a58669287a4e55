/*
 * Fills a shop database with made-up but repeatable rows for benchmarking. generate() drives it
 * all: one seeded Rng feeds every section in turn, and BulkInsert turns the rows into large
 * prepared inserts inside transactions. Item codes and names are pure functions of an index, so
 * bill lines and supplier products can rebuild them without reading the database, while the rates
 * are kept in memory. Because the sections share a single random stream, adding, removing or
 * reordering a draw changes all the random values after it. Size fixes the row counts, and the
 * bill lines are adjusted to meet their total exactly.
 */
#include "shop_data.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace shop {
namespace {

// A small, fixed pseudo-random sequence (splitmix64): the same rows on every machine.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : s_(seed) {}
    // The state moves by a fixed odd step and wraps modulo 2^64, which is well defined for
    // unsigned types; the rest only mixes a copy of it. Even a seed of 0 therefore gives a usable
    // sequence.
    std::uint64_t next()
    {
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1. n must be positive: 0 divides by zero, and a negative n turns into a huge
    // unsigned divisor.
    int below(int n) { return int(next() % std::uint64_t(n)); }
    // Keeps the top 53 bits, as many as a double holds exactly, so the result is at least 0 and
    // strictly below 1. pick_item() relies on that upper bound.
    double unit() { return double(next() >> 11) / double(1ull << 53); }
    // Both ends are included: between(6, 15) has ten possible results.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }

private:
    std::uint64_t s_;
};

// The lengths of the brand, noun, variant and size arrays set the number of distinct names, and
// the positions decide which name an item gets. Adding or moving an entry renames existing items.
const char* const kBrands[] = {"AMUL",   "BRITANNIA", "PARLE",  "NESTLE",  "TATA",    "DABUR",   "HALDIRAMS", "MTR",
                               "EVEREST", "MDH",      "AASHIRVAAD", "FORTUNE", "SAFFOLA", "KISSAN", "MAGGI",   "CADBURY",
                               "HIMALAYA", "COLGATE", "DETTOL", "LIFEBUOY", "SURF",    "VIM",     "LIZOL",    "HARPIC",
                               "GOODDAY", "SUNFEAST", "BINGO",  "LAYS",    "KURKURE", "PATANJALI"};
const char* const kNouns[] = {
    "BUTTER",   "CHEESE",   "MILK",     "CURD",     "PANEER",   "GHEE",      "BISCUIT",  "COOKIES",  "CHOCOLATE", "TOFFEE",
    "RICE",     "BASMATI",  "ATTA",     "MAIDA",    "SOOJI",    "BESAN",     "SUGAR",    "SALT",     "JAGGERY",   "HONEY",
    "TEA",      "COFFEE",   "NOODLES",  "PASTA",    "KETCHUP",  "JAM",       "PICKLE",   "PAPAD",    "NAMKEEN",   "CHIPS",
    "TURMERIC", "CHILLI",   "CORIANDER", "CUMIN",   "GARAM MASALA", "PEPPER", "CARDAMOM", "CLOVES",  "MUSTARD",   "OIL",
    "SOAP",     "SHAMPOO",  "TOOTHPASTE", "DETERGENT", "HANDWASH", "CLEANER", "DISHWASH", "FLOOR CLEANER", "CREAM", "LOTION",
    "JUICE",    "SQUASH",   "SODA",     "WATER",    "DAL",      "RAJMA",     "CHANA",    "POHA",     "OATS",      "CORNFLAKES"};
const char* const kVariants[] = {"CLASSIC", "DELUXE", "PREMIUM", "GOLD", "LITE", "EXTRA", "ORIGINAL",
                                 "FRESH",   "ROYAL",   "SUPER",   "MINI", "FAMILY"};
// The position also sets the price in generate(): entry 0 has factor 1.0, entry 4 has 3.4 and
// entry 9 has 6.4. Reordering the sizes changes the rates.
const char* const kSizes[] = {"50G", "100G", "200G", "250G", "500G", "1KG", "2KG", "5KG", "500ML", "1L"};
const char* const kTypes[] = {"DAIRY",    "BAKERY",  "CONFECTIONERY", "GRAINS",     "FLOUR",   "SWEETENERS", "BEVERAGES",
                              "INSTANT",  "SAUCES",  "SNACKS",        "SPICES",     "EDIBLE OIL", "PERSONAL CARE", "HOME CARE",
                              "DRINKS",   "PULSES",  "BREAKFAST",     "FROZEN",     "DRY FRUITS", "GENERAL"};
const char* const kFirst[] = {"RAHUL",  "PRIYA",  "AMIT",   "NEHA",   "SURESH", "ANITA",  "VIJAY",  "KAVITA", "RAJESH", "SUNITA",
                              "ARJUN",  "POOJA",  "SANJAY", "MEENA",  "RAVI",   "ASHA",   "MANOJ",  "REKHA",  "DEEPAK", "GEETA",
                              "ANIL",   "SEEMA",  "KIRAN",  "LATA",   "MOHAN",  "USHA",   "PRAKASH", "JYOTI", "ASHOK",  "NISHA",
                              "GANESH", "SAVITA", "HARISH", "RADHA",  "NITIN",  "SHOBHA", "SACHIN", "VANDANA", "ROHIT", "ARTI",
                              "VIKRAM", "SWATI",  "NAVEEN", "PREETI", "GOPAL",  "RUPA",   "DINESH", "MAYA",   "KUNAL",  "ISHA"};
const char* const kLast[] = {
    "SHARMA",  "VERMA",   "GUPTA",   "SINGH",    "KUMAR",   "PATEL",   "SHAH",     "MEHTA",   "JOSHI",   "DESAI",
    "NAIR",    "MENON",   "IYER",    "RAO",      "REDDY",   "NAIDU",   "PILLAI",   "DAS",     "BOSE",    "SEN",
    "GHOSH",   "MUKHERJEE", "BANERJEE", "CHATTERJEE", "DUTTA", "ROY",   "KAPOOR",   "KHANNA",  "MALHOTRA", "CHOPRA",
    "BHATIA",  "SETHI",   "ARORA",   "GILL",     "SANDHU",  "GREWAL",  "KULKARNI", "DESHPANDE", "PATIL", "JADHAV",
    "PAWAR",   "SHINDE",  "CHAVAN",  "GAIKWAD",  "MORE",    "SALVI",   "TIWARI",   "PANDEY",  "MISHRA",  "DUBEY",
    "TRIPATHI", "SHUKLA", "SRIVASTAVA", "SAXENA", "AGARWAL", "JAIN",   "BANSAL",   "GOEL",    "MITTAL",  "SINGHAL",
    "THAKUR",  "RATHORE", "CHAUHAN", "YADAV",    "PRASAD",  "SINHA",   "JHA",      "THAKKAR", "PARIKH",  "MODI",
    "SONI",    "BHATT",   "TRIVEDI", "VYAS",     "DAVE",    "PANCHAL", "SOLANKI",  "PARMAR",  "CHAUDHARY", "KHAN",
    "SHAIKH",  "ANSARI",  "QURESHI", "SIDDIQUI", "MIRZA",   "FERNANDES", "DSOUZA", "PEREIRA", "RODRIGUES", "GOMES",
    "MATHEW",  "GEORGE",  "THOMAS",  "VARGHESE", "JOSEPH",  "ABRAHAM", "KURIAN",   "CHERIAN", "PAUL",    "SAMUEL"};
const char* const kCities[] = {"PUNE", "MUMBAI", "NASHIK", "THANE", "NAGPUR", "SATARA", "KOLHAPUR", "SANGLI"};

constexpr int kBrandCount = int(std::size(kBrands));
constexpr int kNounCount = int(std::size(kNouns));
constexpr int kVariantCount = int(std::size(kVariants));
constexpr int kSizeCount = int(std::size(kSizes));
constexpr int kNameCombos = kBrandCount * kNounCount * kVariantCount * kSizeCount;  // 216,000
// Steps through the combinations in a scattered order; prime to kNameCombos, so every item
// gets a name of its own.
constexpr std::int64_t kNameStep = 104729;

// first_of() and last_of() work as a pair: the first name changes with each index and the surname
// every 50, so indexes 0 to 4999 give 5,000 different pairs. Index 5000 starts again at the first
// pair.
QString first_of(int i) { return QString::fromLatin1(kFirst[i % int(std::size(kFirst))]); }
QString last_of(int i) { return QString::fromLatin1(kLast[(i / int(std::size(kFirst))) % int(std::size(kLast))]); }

// Rounds to two decimals, halves away from zero.
double money(double v) { return std::round(v * 100.0) / 100.0; }

// Rows of one table, many to a prepared statement, in transactions of a bounded size.
class BulkInsert {
public:
    // Aims at no more than 900 bound values a statement: 10 columns give 90 rows, 16 columns give
    // 56 rows and 896 values. The column list must not be empty, since its size is the divisor.
    // The full-size statement is prepared once here and reused for each full batch.
    BulkInsert(const orbisk::data::ConnectionPtr& conn, const QString& table, const QStringList& columns)
        : conn_(conn), table_(table), columns_(columns), per_statement_(std::max(1, 900 / int(columns.size()))),
          full_(conn->database())
    {
        full_.prepare(statement(per_statement_));
        conn_->begin();
    }
    // Covers leaving early, for example when flush() throws: the open transaction is rolled back.
    // Batches that add() has already committed stay in the table, and rows still in pending_ are
    // dropped.
    ~BulkInsert()
    {
        if (conn_->in_transaction())
            conn_->rollback();
    }
    // The row needs one value for each column, in the order given to the constructor, because
    // flush() binds purely by position.
    void add(QVariantList row)
    {
        pending_ << std::move(row);
        if (pending_.size() == per_statement_)
            flush(full_);
        // in_tx_ grows only in flush(), so a commit falls between whole statements, when pending_
        // is empty. With 90 rows a statement, the first commit comes after 1,112 statements, at
        // 100,080 rows.
        if (in_tx_ >= 100000) {
            conn_->commit();
            conn_->begin();
            in_tx_ = 0;
        }
    }
    // Must follow the last add(): it writes the rows that did not fill a batch and commits. The
    // remainder needs a statement of its own, as full_ has placeholders for exactly per_statement_
    // rows.
    void finish()
    {
        if (!pending_.isEmpty()) {
            QSqlQuery rest(conn_->database());
            rest.prepare(statement(int(pending_.size())));
            flush(rest);
        }
        conn_->commit();
    }

private:
    // Builds one group of placeholders for each row: two rows of three columns end in "values
    // (?,?,?),(?,?,?)". Table and column names go in as plain text, so they must be valid SQL
    // identifiers.
    QString statement(int rows) const
    {
        QStringList marks(columns_.size(), QStringLiteral("?"));
        const QString one = QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
        QStringList groups(rows, one);
        return QStringLiteral("insert into %1 (%2) values %3")
            .arg(table_, columns_.join(QLatin1Char(',')), groups.join(QLatin1Char(',')));
    }
    // q must have been prepared for exactly pending_.size() rows. Placeholders are numbered
    // straight through the batch: with 10 columns, the third value of the second row is position
    // 12. An invalid QVariant is bound as a null of string type, so the driver still gets a type
    // for it.
    void flush(QSqlQuery& q)
    {
        int pos = 0;
        for (const QVariantList& row : pending_)
            for (const QVariant& v : row)
                q.bindValue(pos++, v.isValid() ? v : QVariant(QMetaType::fromType<QString>()));
        if (!q.exec())
            throw std::runtime_error(("insert into " + table_ + " failed: " + q.lastError().text()).toStdString());
        in_tx_ += int(pending_.size());
        pending_.clear();
    }

    orbisk::data::ConnectionPtr conn_;
    QString table_;
    QStringList columns_;
    int per_statement_;
    QSqlQuery full_;
    QList<QVariantList> pending_;
    // Rows executed since the last begin, not counting those still waiting in pending_.
    int in_tx_ = 0;
};

QStringList cols(std::initializer_list<const char*> names)
{
    QStringList l;
    for (const char* n : names)
        l << QString::fromLatin1(n);
    return l;
}

// The time shown runs from the start of generate(), not from the start of the table. The flush
// makes each line appear at once even when the output goes to a pipe.
void progress(const char* what, int count, const QElapsedTimer& t)
{
    std::printf("  %-10s %9d rows  (%.1f s)\n", what, count, t.elapsed() / 1000.0);
    std::fflush(stdout);
}

}  // namespace

// A scale of exactly 1.0 returns the defaults untouched. Otherwise the order matters: days are
// settled before bills, and bills before lines, since each minimum uses the value before it.
Size Size::at(double scale)
{
    Size s;
    if (scale == 1.0)
        return s;
    auto scaled = [scale](int full, int least) { return std::max(least, int(std::lround(full * scale))); };
    // A larger shop sells more bills from the same catalogue: the items grow up to the full shop's.
    s.items = std::min(s.items, scaled(s.items, 200));
    s.customers = scaled(s.customers, 50);
    s.suppliers = scaled(s.suppliers, 5);
    s.days = scaled(s.days, 2);
    s.bills = scaled(s.bills, 20 * s.days);
    // Drops the remainder so that each day has the same whole number of bills: 103 bills over 10
    // days become 100. generate() finds a bill's day by dividing by that number, and leftover
    // bills would land after last_day().
    s.bills -= s.bills % s.days;
    // generate() gives one bill 90 lines, another 10 and the others at least one, so it cannot go
    // below bills + 98 lines. The total has to stay above that.
    s.lines = std::max(scaled(s.lines, 10 * s.bills), s.bills + 100);
    return s;
}

QString Size::describe() const
{
    return QStringLiteral("%1 items, %2 customers, %3 suppliers, %4 bills with %5 lines over %6 days (%7 bills a day)")
        .arg(items)
        .arg(customers)
        .arg(suppliers)
        .arg(bills)
        .arg(lines)
        .arg(days)
        .arg(bills / days);
}

// A fixed date rather than today's, so the generated dates do not depend on when the program runs.
// generate() counts the days backwards from here.
QDate last_day() { return QDate(2026, 6, 30); }

// Multiplying by 7919, which shares no factor with 10^9, spreads the codes out and keeps them
// distinct for the first 10^9 indexes. For i = 1 the body is 890000007919, the weighted sum is 97
// and the check digit 3, giving 8900000079193. The outer % 10 turns a result of 10 into 0.
QString item_code(int i)
{
    // An EAN-13 of the shop's own range: 890, nine digits, the check digit.
    const std::int64_t body = 890000000000ll + (std::int64_t(i) * 7919) % 1000000000ll;
    const QString digits = QString::number(body);
    int sum = 0;
    for (int k = 0; k < 12; ++k)
        sum += (digits[k].digitValue()) * (k % 2 ? 3 : 1);
    return digits + QString::number((10 - sum % 10) % 10);
}

// Reads c as a mixed-radix number, with the brand as the fastest digit and the size as the
// slowest. For i = 1, c is 104729, which gives brand 29, noun 10, variant 10 and size 4. The
// product needs 64 bits: it passes the range of a 32-bit int from i = 20506 on.
QString item_name(int i)
{
    const std::int64_t c = (std::int64_t(i) * kNameStep) % kNameCombos;
    const int brand = int(c % kBrandCount);
    const int noun = int((c / kBrandCount) % kNounCount);
    const int variant = int((c / (kBrandCount * kNounCount)) % kVariantCount);
    const int size = int(c / (kBrandCount * kNounCount * kVariantCount));
    return QStringLiteral("%1 %2 %3 %4")
        .arg(QLatin1String(kBrands[brand]), QLatin1String(kNouns[noun]), QLatin1String(kVariants[variant]),
             QLatin1String(kSizes[size]));
}

// Bill numbers start at 1, so generate() subtracts 1 to get an index. With 40 bills the long one
// is number 20 and the short one 21. At least two bills are needed for both to exist.
int long_bill_no(const Size& s) { return s.bills / 2; }
int short_bill_no(const Size& s) { return s.bills / 2 + 1; }
// generate() builds the same name for supplier index 6, so that supplier's row exists when there
// are at least seven suppliers.
QString product_supplier() { return QStringLiteral("SHAH TRADERS"); }

QString company() { return QStringLiteral("TOLO"); }

// Only inserts and updates, so the tables must already exist. The size check comes before the
// first write; past that limit item names would start to repeat.
void generate(const orbisk::data::ConnectionPtr& conn, const Size& s)
{
    if (s.items > kNameCombos)
        throw std::runtime_error("more items than item names");
    QElapsedTimer t;
    t.start();
    Rng rng(20260630);
    const QString tolo = company();

    // Items: a rate for each, kept for the bill lines.
    std::vector<double> mrp(s.items);
    {
        BulkInsert ins(conn, QStringLiteral("CustomerProductList"),
                       cols({"ProdCode", "ProdName", "ProdType", "Location", "NDP", "MRP", "Coast", "OpStock", "ReOrder",
                             "CompanyCode"}));
        for (int i = 0; i < s.items; ++i) {
            // The same split as in item_name(), so that type and price agree with the noun and
            // size in the name. The two must be changed together. With 20 types for 60 nouns,
            // nouns 10, 30 and 50 share type 10.
            const std::int64_t c = (std::int64_t(i) * kNameStep) % kNameCombos;
            const int noun = int((c / kBrandCount) % kNounCount);
            const int size = int(c / (kBrandCount * kNounCount * kVariantCount));
            // Bigger packs cost more.
            const double rate = money((8.0 + rng.unit() * 60.0) * (1.0 + size * 0.6));
            mrp[i] = rate;
            // A braced list is evaluated left to right, so the draws happen in column order;
            // swapping columns changes the values drawn.
            ins.add({item_code(i), item_name(i), QString::fromLatin1(kTypes[noun % int(std::size(kTypes))]),
                     QStringLiteral("R%1").arg(1 + rng.below(40)), money(rate * 0.8), rate, money(rate * 0.95),
                     double(rng.below(200)), double(5 + rng.below(20)), tolo});
        }
        ins.finish();
        progress("items", s.items, t);
    }
    {
        BulkInsert ins(conn, QStringLiteral("CustomerTbl"),
                       cols({"CustName", "BillTo", "Address", "City", "PhoneNo", "EmailId", "MobileNo", "Discount",
                             "OpBal", "BirthDate", "CompanyCode"}));
        for (int i = 0; i < s.customers; ++i) {
            // The 5000 is the number of different name pairs from first_of() and last_of(). From
            // there on a number keeps the names apart: customer 5000 has the same pair as customer
            // 0, followed by 2. If either name array changes length, this figure has to follow.
            const QString name = QStringLiteral("%1 %2").arg(first_of(i), last_of(i)) +
                                 (i >= 5000 ? QStringLiteral(" %1").arg(i / 5000 + 1) : QString());
            const QString city = QString::fromLatin1(kCities[rng.below(int(std::size(kCities)))]);
            // The offsets added to the random parts keep them at eight digits, so the phone
            // numbers have a constant length.
            ins.add({name, name, QStringLiteral("%1, MG ROAD").arg(1 + rng.below(400)), city,
                     QStringLiteral("020%1").arg(20000000 + rng.below(9999999)),
                     QStringLiteral("%1.%2@example.com").arg(first_of(i).toLower(), last_of(i).toLower()),
                     QStringLiteral("98%1").arg(10000000 + rng.below(89999999)), 0.0, 0.0,
                     QDate(1950, 1, 1).addDays(rng.below(365 * 58)), tolo});
        }
        ins.finish();
        progress("customers", s.customers, t);
    }
    {
        BulkInsert ins(conn, QStringLiteral("SupplierTbl"),
                       cols({"SuppName", "City", "MobileNo", "OpBal", "ServiceTax", "Discount", "CompanyCode"}));
        // Surnames repeat every 100 suppliers, first with TRADERS and then with AGENCIES. After
        // 200 both have been used, so the index is appended to keep names distinct.
        for (int i = 0; i < s.suppliers; ++i)
            ins.add({QStringLiteral("%1 %2").arg(QString::fromLatin1(kLast[i % int(std::size(kLast))]),
                                                 (i / int(std::size(kLast))) % 2 ? QStringLiteral("AGENCIES")
                                                                                 : QStringLiteral("TRADERS")) +
                         (i >= 200 ? QStringLiteral(" %1").arg(i) : QString()),
                     QString::fromLatin1(kCities[i % int(std::size(kCities))]),
                     QStringLiteral("97%1").arg(10000000 + rng.below(89999999)), 0.0, 0.0, 0.0, tolo});
        ins.finish();
        progress("suppliers", s.suppliers, t);
    }

    // Line counts: mostly short bills, some long ones, adding up to the lines asked for;
    // the long bill has 90 lines and the one after it 10.
    std::vector<int> counts(s.bills);
    // The three ranges average 3, 10.5 and 23 lines, which makes 10 lines a bill overall. A total
    // near ten times the bills therefore needs little correction below.
    for (int& c : counts) {
        const double u = rng.unit();
        c = u < 0.4 ? rng.between(1, 5) : u < 0.8 ? rng.between(6, 15) : rng.between(16, 30);
    }
    const int long_idx = long_bill_no(s) - 1;
    const int short_idx = short_bill_no(s) - 1;
    counts[long_idx] = 90;
    counts[short_idx] = 10;
    long long diff = s.lines;
    for (int c : counts)
        diff -= c;
    // Moves random bills by one line at a time until the total is exact, leaving the two fixed
    // bills alone and the others within 1 to 40. It can end only if s.lines lies between bills +
    // 98 and 40 * bills + 20.
    while (diff != 0) {
        const int b = rng.below(s.bills);
        if (b == long_idx || b == short_idx)
            continue;
        if (diff > 0 && counts[b] < 40) {
            ++counts[b];
            --diff;
        } else if (diff < 0 && counts[b] > 1) {
            --counts[b];
            ++diff;
        }
    }

    // A few items sell far more than the rest.
    auto pick_item = [&] {
        const int rank = int(s.items * std::pow(rng.unit(), 2.5));
        return int((std::int64_t(std::min(rank, s.items - 1)) * 7919) % s.items);
    };
    // Gives 55% single units, 25% from 2 to 5, 10% from 6 to 12 and 10% fractional amounts, as for
    // goods sold by weight.
    auto pick_qty = [&] {
        const double u = rng.unit();
        if (u < 0.55)
            return 1.0;
        if (u < 0.80)
            return double(rng.between(2, 5));
        if (u < 0.90)
            return double(rng.between(6, 12));
        static const double fractions[] = {0.25, 0.5, 0.75, 1.5, 2.5};
        return fractions[rng.below(5)];
    };

    BulkInsert heads(conn, QStringLiteral("Sales_Header_Tbl"),
                     cols({"SalesENum", "SalesEDate", "CompanyCode", "RegisterName", "CustName", "ChallanNo", "ChallanDate",
                           "BillNo", "BillDate", "BillAmt", "DocNo", "SalesRemark", "PaymentMode", "Balance", "Advance",
                           "Discount"}));
    BulkInsert lines(conn, QStringLiteral("Sales_Details_Tbl"),
                     cols({"SalesENum", "ProdSrNo", "ProdCode", "ProdName", "ProdQty", "ProdRate", "ProdDisVal",
                           "ProdTaxVal", "ProdAmt", "Narration"}));
    const int per_day = s.bills / s.days;
    const QDate first = last_day().addDays(-(s.days - 1));
    const QString reg = QStringLiteral("Sales Register");
    const QString counter = QStringLiteral("CounterSales");
    // The repeats are the weights: a uniform draw over ten entries gives 70% Cash, 20% Card and
    // 10% Credit.
    static const char* const modes[] = {"Cash", "Cash", "Cash", "Cash", "Cash", "Cash", "Cash", "Card", "Card", "Credit"};
    long long written = 0;
    for (int b = 0; b < s.bills; ++b) {
        const int day = b / per_day;
        const QDate date = first.addDays(day);
        // Opening hours 9:00 to 21:00, bills in order through the day.
        const int seconds = 9 * 3600 + int(double(b % per_day) * (12 * 3600.0) / per_day) + rng.below(10);
        const QDateTime when(date, QTime(0, 0).addSecs(seconds));
        // The key is chosen here rather than by the database, so the lines can refer to their bill
        // without reading it back.
        const int key = b + 1;
        double amount = 0;
        for (int n = 0; n < counts[b]; ++n) {
            const int item = pick_item();
            const double qty = pick_qty();
            const double amt = money(qty * mrp[item]);
            amount += amt;
            lines.add({key, QString::number(n + 1), item_code(item), item_name(item), qty, mrp[item], 0.0, 0.0, amt,
                       QString()});
        }
        written += counts[b];
        amount = money(amount);
        const bool named = rng.below(10) < 3;
        // Added after the bill's lines because BillAmt and Balance need their sum.
        heads.add({key, date, tolo, reg, named ? QStringLiteral("%1 %2").arg(first_of(rng.below(s.customers)),
                                                                               last_of(rng.below(s.customers)))
                                               : counter,
                   QString(), date, QString(), when, amount, key, QString(), QString::fromLatin1(modes[rng.below(10)]),
                   amount, 0.0, 0.0});
        if ((b + 1) % 20000 == 0)
            progress("bills", b + 1, t);
    }
    heads.finish();
    lines.finish();
    progress("lines", int(written), t);

    // Supplier products, as many as items: every tenth carries the first supplier's name.
    {
        BulkInsert ins(conn, QStringLiteral("ProductTbl"),
                       cols({"ProdCode", "ProdName", "ProdType", "Location", "NDP", "MRP", "Coast", "OpStock", "ReOrder",
                             "CompanyCode", "Narration"}));
        // The S prefix keeps these codes apart from those in CustomerProductList. Rates are reused
        // from mrp, so a supplier product matches the item with the same index. The empty QVariant
        // for the other nine in ten is written as null by flush().
        for (int i = 0; i < s.items; ++i)
            ins.add({QStringLiteral("S") + item_code(i), item_name(i), QStringLiteral("Mechanical"), QStringLiteral("NOS"),
                     mrp[i] * 0.7, mrp[i], mrp[i] * 0.9, double(rng.below(50)), 5.0, tolo,
                     i % 10 == 0 ? QVariant(product_supplier()) : QVariant()});
        ins.finish();
        progress("supplier products", s.items, t);
    }
    // Receipts (one for every twenty bills, most from the counter) and payments.
    for (const auto& [table, every, party] : {std::tuple{"REHeaderTbl", 20, counter}, std::tuple{"PYHeaderTbl", 50, product_supplier()}}) {
        BulkInsert ins(conn, QString::fromLatin1(table),
                       cols({"RegisterName", "VoucherNo", "VoucherDate", "CustomerName", "ReceivedAmount", "Narration", "CompanyCode"}));
        // Vouchers are spread evenly over the period: with 10 vouchers and 2 days, the first five
        // fall on the first day and the rest on the second. The day offset stays below s.days, so
        // none is dated after last_day().
        const int n = std::max(10, s.bills / every);
        for (int i = 0; i < n; ++i)
            ins.add({QStringLiteral("Cash Register"), i + 1, first.addDays(int(std::int64_t(i) * s.days / n)), party,
                     money(50 + rng.unit() * 500), QString(), tolo});
        ins.finish();
        progress(table, n, t);
    }
    // One bill in twenty was a dine-in order at one of thirty tables; the last few are open.
    conn->execute(QStringLiteral("update Sales_Header_Tbl set SONo = 'T' || cast(SalesENum % 30 + 1 as varchar(10)), "
                                 "TableStatus = 'Close' where SalesENum % 20 = 0"));
    // Has to run after the update that closes all dine-in orders, or that one would close these
    // again. Any 600 consecutive numbers hold 30 multiples of 20, so 30 orders stay open; with 600
    // bills or fewer, all of them do.
    conn->execute(QStringLiteral("update Sales_Header_Tbl set TableStatus = 'Open' where SalesENum % 20 = 0 and SalesENum > ?"),
                  {s.bills - 600});

    if (conn->engine() == orbisk::data::Engine::PostgreSQL) {
        // The keys were written, not drawn: the next drawn key follows the highest one.
        conn->execute(QStringLiteral("select setval(pg_get_serial_sequence('sales_header_tbl', 'salesenum'), "
                                     "(select max(SalesENum) from Sales_Header_Tbl))"));
    }
}

}  // namespace shop

#pragma once
// The shop's own profile: the CompanyTbl row of the session's company ("TOLO"), whose
// name, address, phone and tax numbers head every invoice and report. The program only
// reads it; orbisk-firstadmin writes it.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/data/data.h"

namespace shop_profile {

// One item of the profile: its CompanyTbl column, the environment variable that gives it,
// the question asked for it on the terminal and its longest length.
struct Item {
    const char* column;
    const char* variable;
    const char* label;
    int max_length;
    bool required;
};
const std::vector<Item>& items();

// The values in the order of items().
struct Profile {
    QStringList values;
    QString value(const char* column) const;
    bool empty() const;  // nothing in it at all
    // The sample shop that databases made by earlier versions were given; it counts as empty.
    bool is_sample() const;
};

// The company's row, or nothing when it has none.
std::optional<Profile> read(const orbisk::data::ConnectionPtr& db, const QString& company = QStringLiteral("TOLO"));

// The profile the ORBISK_SHOP_* variables give. Nothing when none of them is set; when
// some are, *problems lists what is missing or too long (the profile is then not usable).
std::optional<Profile> from_environment(const QProcessEnvironment& env, QStringList* problems);

// What is wrong with a profile (a required item empty, an item too long); empty when fine.
QStringList problems(const Profile& p);

// Writes the company's row: updates it, or adds it when there is none.
void write(const orbisk::data::ConnectionPtr& db, const Profile& p, const QString& company = QStringLiteral("TOLO"));

}  // namespace shop_profile

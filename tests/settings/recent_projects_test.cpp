// The list of recent projects: order, repeats, its length, its place in the settings file and
// its menu items.

#include <gtest/gtest.h>

#include "settings/recent_projects.h"

namespace qnm::test {
namespace {

TEST(RecentProjects, NewestFirstEachOnceAndAtMostEight) {
    RecentProjects recent;
    for (int i = 0; i < 10; ++i) recent.Add("/maps/p" + std::to_string(i) + ".qnm");
    ASSERT_EQ(recent.Entries().size(), 8u);
    EXPECT_EQ(recent.Entries().front(), "/maps/p9.qnm");
    EXPECT_EQ(recent.Entries().back(), "/maps/p2.qnm");
    // Opening one again brings it to the front; nothing is listed twice.
    recent.Add("/maps/p5.qnm");
    EXPECT_EQ(recent.Entries()[0], "/maps/p5.qnm");
    EXPECT_EQ(recent.Entries()[1], "/maps/p9.qnm");
    EXPECT_EQ(std::count(recent.Entries().begin(), recent.Entries().end(), "/maps/p5.qnm"), 1);
    EXPECT_EQ(recent.Entries().size(), 8u);
    EXPECT_EQ(recent.PathOf(kCmdRecentFirst), "/maps/p5.qnm");
    EXPECT_EQ(recent.PathOf(kCmdRecentLast), recent.Entries()[7]);
    EXPECT_FALSE(recent.PathOf(kCmdRecentLast + 1));
    // Paths the settings file could not give back unchanged are not kept.
    for (const char* odd : {"", "/a\nb.qnm", " /lead.qnm", "/trail.qnm "}) recent.Add(odd);
    EXPECT_EQ(recent.Entries()[0], "/maps/p5.qnm");
}

TEST(RecentProjects, KeptInASectionOfItsOwnWithEveryOtherLine) {
    IniFile ini("; mine\n[Config]\nFormat=2\n\n[Recent]\nFile2=/b.qnm\nFile5=/c.qnm\nFile6=/b.qnm\nFile7=\nExtra=1\n");
    RecentProjects recent;
    recent.Read(ini);
    EXPECT_EQ(recent.Entries(), (std::vector<std::string>{"/b.qnm", "/c.qnm"}));
    recent.Add("/a & b/x.qnm");
    recent.Write(ini);
    EXPECT_EQ(ini.Text(),
              "; mine\n[Config]\nFormat=2\n\n[Recent]\nFile2=/b.qnm\nExtra=1\nFile1=/a & b/x.qnm\nFile3=/c.qnm\n");
    RecentProjects again;
    again.Read(ini);
    EXPECT_EQ(again.Entries(), recent.Entries());
    // A key the list no longer has goes from its section every time it is there, and only there.
    IniFile repeated("[Recent]\nFile8=/x.qnm\n; keep\nfile8 = /y.qnm\nFile1=/z.qnm\n[Other]\nFile8=/o.qnm\n");
    RecentProjects one;
    one.Add("/z.qnm");
    one.Write(repeated);
    EXPECT_EQ(repeated.Text(), "[Recent]\n; keep\nFile1=/z.qnm\n[Other]\nFile8=/o.qnm\n");
    // An empty list writes no section.
    IniFile none;
    RecentProjects().Write(none);
    EXPECT_EQ(none.Text(), "");
}

TEST(RecentProjects, EachEntryOnItsMenuItemTheRestHidden) {
    RecentProjects recent;
    recent.Add("/maps/one.qnm");
    recent.Add("/maps/fish & chips.qnm");
    EXPECT_EQ(recent.MenuText(kCmdRecentFirst), "&1 /maps/fish && chips.qnm");
    EXPECT_EQ(recent.MenuText(kCmdRecentFirst + 1), "&2 /maps/one.qnm");
    // An item is in the menu while it has an entry to open.
    EXPECT_TRUE(recent.PathOf(kCmdRecentFirst + 1));
    for (int id = kCmdRecentFirst + 2; id <= kCmdRecentLast; ++id) EXPECT_FALSE(recent.PathOf(id)) << id;
}

}  // namespace
}  // namespace qnm::test

/*
 * Checks that rows added through Tabulizer reach the secure store as tab-separated text, come back
 * after a simulated restart followed by Load, and are joined in index order when shared.
 */
#include "StoreFixture.h"
#include "persistence/Tabulizer.h"

namespace {

class Records : public StoreFixture {};

TEST_F(Records, AnEmptyTableSharesAnEmptyText) {
    std::vector<std::string> shared;
    Tabulizer::Share([&](std::string text) { shared.push_back(std::move(text)); });
    EXPECT_EQ(shared, std::vector<std::string>{""});
}

TEST_F(Records, RowsSurviveARestart) {
    Tabulizer::AddRecord({12, 10, 340, 60, 25, 71, -1, 45, 18, 6, 8, 9});
    Tabulizer::AddRecord({3, 3, 90, 0, 5, 14, 4, 45, 2, 1, 2, 3});
    const std::string first = "0\t12\t10\t340\t60\t25\t71\t-1\t45\t18\t6\t8\t9\t\n";
    const std::string second = "1\t3\t3\t90\t0\t5\t14\t4\t45\t2\t1\t2\t3\t\n";
    EXPECT_EQ(secure().GetString("records_0", std::nullopt), first);
    EXPECT_EQ(secure().GetInt("recordsCount", 0), 2);

    Restart();
    Tabulizer::Load();
    ASSERT_EQ(Tabulizer::records.size(), 2u);
    EXPECT_EQ(Tabulizer::records[1]->content(), second);
    std::string shared;
    Tabulizer::Share([&](std::string text) { shared = std::move(text); });
    EXPECT_EQ(shared, first + second);

    // An empty record still takes the next index, so its row is just that index, a tab and a
    // newline, and the count goes from 2 to 3.
    Tabulizer::AddRecord({});
    EXPECT_EQ(secure().GetString("records_2", std::nullopt), "2\t\n");
    EXPECT_EQ(Tabulizer::recordsCount->content(), 3);
}

}  // namespace

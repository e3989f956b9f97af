/*
 * Checks the game catalogue that CreateLotteries builds into gLotteries against a table typed out
 * by hand: every text, ball count and range, flag and odds tier of all 31 games, in catalogue
 * order. Further cases check that gLotto looks records up by exact key and hands back the very
 * record objects the collection holds. They also check that building again replaces every record
 * and resets gSelectedLottery, and that the identifying texts of the games are neither empty nor
 * shared. Each test calls CreateLotteries first, since the collection and the selection are global
 * state that an earlier test may have drawn on or changed.
 */
#include "model/modNumbrio.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace numbrio {
namespace {

// One prize tier as the player reads it: the match wording and its odds, both compared as exact
// strings, so the thousands commas and the "1 in" wording must match too.
struct ExpectedTier {
    std::string match;
    std::string odds;
};

// Everything a game shows, field by field in the order each table entry lists them.
struct ExpectedGame {
    // picture names the game's picture and logo is a number written as text; both are compared
    // only as strings.
    std::string key, country, name, title, description, rules, picture, logo;
    struct {
        // The count and inclusive range of the main and the extra balls; a game without extra
        // balls has zeros for all three extra values, and play4 is the one range starting at 0.
        int mainBalls, mainLower, mainUpper, extraBalls, extraLower, extraUpper;
    } numbers;
    // mainDuplicate lets a main number repeat and sortBalls shows the drawn numbers in order; in
    // the table only play4 has the first set and the second clear.
    bool mainDuplicate, sortBalls;
    // The overall odds as shown, which may be plain text such as "(varies)" rather than a ratio.
    std::string oddsOverall;
    // The tiers the game lists, best first; slots past them up to Lotto::kTierCount must read
    // empty.
    std::vector<ExpectedTier> tiers;
};

// Every game as the player sees it, in catalogue order, typed out on its own
// so that a slip in the program's tables shows up here.
// clang-format off
const std::vector<ExpectedGame> kExpected{
    {"uklotto", "UK", "National Lotto", "UK: National Lotto",
     "This has become one of the richest tax-free lotteries in the world.  The draws take place on UK national television every Wednesday and Saturday evening.",
     "To play, choose 6 numbers from a set of 49.",
     "picLotto", "10",
     {6, 1, 49, 0, 0, 0}, false, true,
     "1 in 54",
     {{"6 Main Balls", "1 in 13,983,816"},
      {"5 Main Ball + Bonus Ball", "1 in 2,330,636"},
      {"5 Main Balls", "1 in 55,492"},
      {"4 Main Balls", "1 in 1,033"},
      {"3 Main Balls", "1 in 57"}}},
    {"euromillions", "Europe", "EuroMillions", "Europe: EuroMillions",
     "A collaboration between several European countries, the EuroMillions is played once a week on a Friday evening.",
     "To play, choose 5 numbers from a set of 50 and 2 lucky stars from a set of 9.",
     "picEuroMillions", "2",
     {5, 1, 50, 2, 1, 9}, false, true,
     "1 in 24",
     {{"5 Main Balls + 2 Lucky Stars", "1 in 76,275,360"},
      {"5 Main Balls + 1 Lucky Star", "1 in 5,448,240"},
      {"5 Main Balls", "1 in 3,632,160"},
      {"4 Main Balls + 2 Lucky Stars", "1 in 339,002"},
      {"4 Main Balls + 1 Lucky Star", "1 in 24,214"},
      {"4 Main Balls", "1 in 16,143"},
      {"3 Main Balls + 2 Lucky Stars", "1 in 7,705"},
      {"3 Main Balls + 1 Lucky Star", "1 in 550"},
      {"2 Main Balls + 2 Lucky Stars", "1 in 538"},
      {"3 Main Balls", "1 in 367"},
      {"1 Main Ball + 2 Lucky Stars", "1 in 102"},
      {"2 Main Balls + 1 Lucky Star", "1 in 38"}}},
    {"thunderball", "UK", "Thunderball", "UK: Thunderball",
     "Another lottery from the UK. This draw is held alongside the UK National Lotto draw every Wednesday and Saturday.",
     "To play, choose 5 numbers from a set of 34 and 1 Thunderball number from a set of 14.",
     "picThunderBall", "9",
     {5, 1, 34, 1, 1, 14}, false, true,
     "1 in 18",
     {{"5 Main Balls + Thunderball", "1 in 3,895,584"},
      {"5 Main Balls", "1 in 299,661"},
      {"4 Main Balls + Thunderball", "1 in 26,886"},
      {"4 Main Balls", "1 in 2,067"},
      {"3 Main Balls + Thunderball", "1 in 960"},
      {"2 Main Balls + Thunderball", "1 in 107"},
      {"3 Main Balls", "1 in 74"},
      {"1 Main Ball + Thunderball", "1 in 33"}}},
    {"floridalotto", "USA", "Florida Lotto", "USA: Florida Lotto",
     "The draw takes place twice weekly on a Wednesday and Saturday.",
     "To play, choose 6 numbers from a set of 53.",
     "picFloridaLotto", "4",
     {6, 1, 53, 0, 0, 0}, false, true,
     "1 in 67",
     {{"6 Main Balls", "1 in 22,957,480"},
      {"5 Main Balls", "1 in 81,410"},
      {"4 Main Balls", "1 in 1,416"},
      {"3 Main Balls", "1 in 71"}}},
    {"dailyplay", "UK", "Daily Play", "UK: Daily Play",
     "This draw takes place every evening, Monday through to Saturday.",
     "To play, choose 7 numbers from a set of 27.",
     "picDailyPlay", "7",
     {7, 1, 27, 0, 0, 0}, false, true,
     "1 in 8",
     {{"7 Main Balls", "1 in 888,030"},
      {"6 Main Balls", "1 in 6,344"},
      {"5 Main Balls", "1 in 223"},
      {"4 Main Balls", "1 in 23"},
      {"Match No Balls", "1 in 12"}}},
    {"megamoney", "USA", "Florida Mega Money", "USA: Florida Mega Money",
     "Drawings take place every Tuesday and Friday.",
     "To play, select 4 number from a set of 44, and 1 Mega number from 22.",
     "picMegaMoney", "6",
     {4, 1, 44, 1, 1, 22}, false, true,
     "1 in 13",
     {{"4 Main Balls + Megaball", "1 in 2,986,522"},
      {"4 Main Balls", "1 in 142,215"},
      {"3 Main Balls + Megaball", "1 in 18,665"},
      {"3 Main Balls", "1 in 888"},
      {"2 Main Balls + Megaball", "1 in 638"},
      {"1 Main Ball + Megaball", "1 in 76"},
      {"2 Main Balls", "1 in 30"},
      {"Megaball", "1 in 22"}}},
    {"fantasy5", "USA", "Florida Fantasy 5", "USA: Florida Fantasy 5",
     "Florida Fantasy 5.",
     "To play, select 5 main balls from a set of 36",
     "picFantasy5", "3",
     {5, 1, 36, 0, 0, 0}, false, true,
     "1 in 8",
     {{"5 Main Balls", "1 in 376,992"},
      {"4 Main Balls", "1 in 2,432"},
      {"3 Main Balls", "1 in 81"},
      {"2 Main Balls", "1 in 8"}}},
    {"texaslotto", "USA", "Texas Lotto", "USA: Texas Lotto",
     "Multi-million dollar jackpots are on offer with drawings every Wednesday and Saturday at 10:12pm Central Time.",
     "To play, select 6 numbers from 54.",
     "picTexasLotto", "8",
     {6, 1, 54, 0, 0, 0}, false, true,
     "1 in 71",
     {{"6 Main Balls", "1 in 25,827,165"},
      {"5 Main Balls", "1 in 89,678"},
      {"4 Main Balls", "1 in 1,526"},
      {"3 Main Balls", "1 in 75"}}},
    {"megamillions", "USA", "Mega Millions", "USA: Mega Millions",
     "Mega Millions is the largest multi-state lottery game in North America",
     "To play, select 5 numbers from a set of 56 and 1 megaball from a set of 46.",
     "picMegamillions", "5",
     {5, 1, 56, 1, 1, 46}, false, true,
     "1 in 40",
     {{"5 Main Balls + Megaball", "1 in 175,711,536"},
      {"5 Main Balls", "1 in 3,904,701"},
      {"4 Main Balls + Megaball", "1 in 689,065"},
      {"4 Main Balls", "1 in 15,313"},
      {"3 Main Balls + Megaball", "1 in 13,781"},
      {"2 Main Balls + Megaball", "1 in 844"},
      {"3 Main Balls", "1 in 306"},
      {"1 Main Ball + Megaball", "1 in 141"},
      {"No Main Balls + Megaball", "1 in 75"}}},
    {"play4", "USA", "Florida Play4", "USA: Florida Play4",
     "A daily game that pays a top prize of $5,000.",
     "To play, select 4 numbers from 0 to 9. You must also select a 'Play Type' of Straight, Box, Straight/Box, Combo, Front/Mid/Back Pair which ultimately determines your odds.",
     "picPlay4", "11",
     {4, 0, 9, 0, 0, 0}, true, false,
     "(varies)",
     {{"Straight", "1 in 10,000"},
      {"Box/Combo: 4-way", "1 in 2,500"},
      {"Box/Combo: 6-way", "1 in 1,666"},
      {"Box/Combo: 12-way", "1 in 833"},
      {"Box/Combo: 24-way", "1 in 416"},
      {"Front/Mid/Back Pair", "1 in 100"}}},
    {"superlotto", "USA", "California Super Lotto", "USA: California Super Lotto",
     "California Super Lotto.",
     "To play, select 5 numbers from a set of 47 and 1 MEGA number from a set of 27.",
     "picSuperlotto", "12",
     {5, 1, 47, 1, 1, 27}, false, true,
     "1 in 23",
     {{"5 Main Balls + Megaball", "1 in 41,416,353"},
      {"5 Main Balls", "1 in 1,592,937"},
      {"4 Main Balls + Megaball", "1 in 197,221"},
      {"4 Main Balls", "1 in 7,585"},
      {"3 Main Balls + Megaball", "1 in 4,810"},
      {"2 Main Balls + Megaball", "1 in 361"},
      {"3 Main Balls", "1 in 185"},
      {"1 Main Ball + Megaball", "1 in 74"},
      {"Megaball", "1 in 49"}}},
    {"pick", "USA", "Arizona Pick", "USA: Arizona Pick",
     "Arizona Pick.",
     "To play, choose 6 numbers from a set of 41.",
     "picPick", "13",
     {6, 1, 41, 0, 0, 0}, false, true,
     "1 in 32",
     {{"6 Main Balls", "1 in 4,496,388"},
      {"5 Main Ball + Bonus Ball", "1 in 749,398"},
      {"5 Main Balls", "1 in 22,041"},
      {"4 Main Balls", "1 in 504"},
      {"3 Main Balls", "1 in 34"}}},
    {"bc49", "Canada", "BC/49", "Canada: BC/49",
     "BC/49.",
     "To play, choose 6 numbers from a set of 49.",
     "picBC49", "14",
     {6, 1, 49, 0, 0, 0}, false, true,
     "1 in 32",
     {{"6 Main Balls", "1 in 13,983,816"},
      {"5 Main Ball + Bonus Ball", "1 in 2,330,636"},
      {"5 Main Balls", "1 in 55,492"},
      {"4 Main Balls", "1 in 1,033"},
      {"2 Main Balls + Bonus Ball", "1 in 81"},
      {"3 Main Balls", "1 in 57"}}},
    {"649", "Canada", "6/49", "Canada: 6/49",
     "6/49.",
     "To play, choose 6 numbers from a set of 49.",
     "pic649", "15",
     {6, 1, 49, 0, 0, 0}, false, true,
     "1 in 54",
     {{"6 Main Balls", "1 in 13,983,816"},
      {"5 Main Ball + Bonus Ball", "1 in 2,330,636"},
      {"5 Main Balls", "1 in 55,492"},
      {"4 Main Balls", "1 in 1,033"},
      {"3 Main Balls", "1 in 57"}}},
    {"colorado", "USA", "Colorado Lotto", "USA: Colorado Lotto",
     "Colorado Lotto.",
     "To play, choose 6 numbers from a set of 42.",
     "picColorado", "16",
     {6, 1, 42, 0, 0, 0}, false, true,
     "1 in 35",
     {{"6 Main Balls", "1 in 5,245,786"},
      {"5 Main Ball", "1 in 24,287"},
      {"4 Main Balls", "1 in 556"},
      {"3 Main Balls", "1 in 37"}}},
    {"connecticut", "USA", "Connecticut Classic Lotto", "USA: Connecticut Classic Lotto",
     "Connecticut Classic Lotto.",
     "To play, choose 6 numbers from a set of 44.",
     "picConnecticut", "17",
     {6, 1, 44, 0, 0, 0}, false, true,
     "1 in 40",
     {{"6 Main Balls", "1 in 7,059,052"},
      {"5 Main Balls", "1 in 30,961"},
      {"4 Main Balls", "1 in 669"},
      {"3 Main Balls", "1 in 42"}}},
    {"illinois", "USA", "Illinois Lotto", "USA: Illinois Lotto",
     "Illinois Lotto.",
     "To play, choose 6 numbers from a set of 52.",
     "picIllinois", "18",
     {6, 1, 52, 0, 0, 0}, false, true,
     "1 in 32",
     {{"6 Main Balls", "1 in 10,179,260"},
      {"5 Main Ball", "1 in 36,881"},
      {"4 Main Balls", "1 in 656"},
      {"3 Main Balls", "1 in 34"}}},
    {"indiana", "USA", "Indiana Hoosier Lotto", "USA: Indiana Hoosier Lotto",
     "Indiana Hoosier Lotto.",
     "To play, choose 6 numbers from a set of 48.",
     "picIndiana", "19",
     {6, 1, 48, 0, 0, 0}, false, true,
     "1 in 6",
     {{"6 Main Balls", "1 in 12,271,512"},
      {"5 Main Ball", "1 in 48,696"},
      {"4 Main Balls", "1 in 950"},
      {"3 Main Balls", "1 in 53"},
      {"2 Main Balls", "1 in 7"}}},
    {"louisiana", "USA", "Louisiana Lotto", "USA: Louisiana Lotto",
     "",
     "To play, choose 6 numbers from a set of 40.",
     "picLouisiana", "20",
     {6, 1, 40, 0, 0, 0}, false, true,
     "1 in 30",
     {{"6 Main Balls", "1 in 3,838,380"},
      {"5 Main Balls", "1 in 18,816"},
      {"4 Main Balls", "1 in 456"},
      {"3 Main Balls", "1 in 32"}}},
    {"massachusetts", "USA", "Massachusetts Megabucks", "USA: Massachusetts Megabucks",
     "",
     "To play, choose 6 numbers from a set of 42.",
     "picMassachusetts", "21",
     {6, 1, 42, 0, 0, 0}, false, true,
     "1 in 34",
     {{"6 Main Balls", "1 in 5,245,786"},
      {"5 Main Balls", "1 in 24,286"},
      {"4 Main Balls", "1 in 555"},
      {"3 Main Balls", "1 in 37"}}},
    {"michigan", "USA", "Michigan Classic Lotto 47", "USA: Michigan Classic Lotto 47",
     "",
     "To play, choose 6 numbers from a set of 47.",
     "picMichigan", "22",
     {6, 1, 47, 0, 0, 0}, false, true,
     "1 in 47",
     {{"6 Main Balls", "1 in 10,737,573"},
      {"5 Main Balls", "1 in 43,649"},
      {"4 Main Balls", "1 in 873"},
      {"3 Main Balls", "1 in 50"}}},
    {"missouri", "USA", "Missouri Lotto", "USA: Missouri Lotto",
     "",
     "To play, choose 6 numbers from a set of 44.",
     "picMissouri", "23",
     {6, 1, 44, 0, 0, 0}, false, true,
     "1 in 20",
     {{"6 Main Balls", "1 in 3,529,526"},
      {"5 Main Balls", "1 in 15,480"},
      {"4 Main Balls", "1 in 335"},
      {"3 Main Balls", "1 in 21"}}},
    {"newjersey", "USA", "New Jersey Lotto", "USA: New Jersey Lotto",
     "",
     "To play, choose 6 numbers from a set of 49.",
     "picNewJersey", "24",
     {6, 1, 49, 0, 0, 0}, false, true,
     "1 in 54",
     {{"6 Main Balls", "1 in 13,983,816"},
      {"5 Main Balls", "1 in 54,201"},
      {"4 Main Balls", "1 in 1,032"},
      {"3 Main Balls", "1 in 57"}}},
    {"newyork", "USA", "New York Lotto", "USA: New York Lotto",
     "",
     "To play, choose 6 numbers from a set of 59.",
     "picNewYork", "25",
     {6, 1, 59, 0, 0, 0}, false, true,
     "1 in 46",
     {{"6 Main Balls", "1 in 45,057,474"},
      {"5 Main Balls + Bonus Ball", "1 in 7,509,579"},
      {"5 Main Balls", "1 in 141,690"},
      {"4 Main Balls", "1 in 2,180"},
      {"3 Main Balls", "1 in 96"}}},
    {"oregon", "USA", "Oregon Megabucks", "USA: Oregon Megabucks",
     "",
     "To play, choose 6 numbers from a set of 48.",
     "picOregon", "26",
     {6, 1, 48, 0, 0, 0}, false, true,
     "1 in 25",
     {{"6 Main Balls", "1 in 6,135,756"},
      {"5 Main Balls", "1 in 24,348"},
      {"4 Main Balls", "1 in 475"},
      {"3 Main Balls", "1 in 26"}}},
    {"quebec", "Canada", "Quebec 49", "Canada: Quebec 49",
     "",
     "To play, choose 6 numbers from a set of 49.",
     "picQuebec", "27",
     {6, 1, 49, 0, 0, 0}, false, true,
     "1 in 54",
     {{"6 Main Balls", "1 in 13,983,816"},
      {"5 Main Ball + Bonus Ball", "1 in 2,277,667"},
      {"5 Main Balls", "1 in 54,201"},
      {"4 Main Balls", "1 in 1,032"},
      {"3 Main Balls", "1 in 57"}}},
    {"megabucks", "USA", "Tri-State Megabucks", "USA: Tri-State Megabucks",
     "",
     "To play, choose 6 numbers from a set of 42.",
     "picMegabucks", "28",
     {6, 1, 42, 0, 0, 0}, false, true,
     "1 in 21",
     {{"6 Main Balls", "1 in 5,245,786"},
      {"5 Main Ball + Bonus Ball", "1 in 874,298"},
      {"5 Main Balls", "1 in 24,980"},
      {"4 Main Balls + Bonus Ball", "1 in 9,992"},
      {"4 Main Balls", "1 in 588"},
      {"3 Main Ball + Bonus Ball", "1 in 441"},
      {"2 Main Balls + Bonus Ball", "1 in 53"},
      {"3 Main Balls", "1 in 40"}}},
    {"hotlotto", "USA", "Hot Lotto", "USA: Hot Lotto",
     "",
     "To play, choose 5 numbers from a set of 39, and 1 'Hot' number from a set of 19.",
     "picHotlotto", "29",
     {5, 1, 39, 1, 1, 19}, false, true,
     "1 in 16",
     {{"5 Main Balls + Hot Ball", "1 in 10,939,383"},
      {"5 Main Balls", "1 in 607,744"},
      {"4 Main Balls + Hot Ball", "1 in 64,349"},
      {"4 Main Balls", "1 in 3,575"},
      {"3 Main Balls + Hot Ball", "1 in 1,950"},
      {"2 Main Balls + Hot Ball", "1 in 183"},
      {"3 Main Balls", "1 in 108"},
      {"1 Main Ball + Hot Ball", "1 in 47"},
      {"No Main Balls + Hot Ball", "1 in 39"}}},
    {"powerball", "USA", "Powerball", "USA: Powerball",
     "",
     "To play, choose 5 numbers from a set of 55, and 1 'Power ball' number from a set of 42.",
     "picPowerball", "30",
     {5, 1, 55, 1, 1, 42}, false, true,
     "1 in 36",
     {{"5 Main Balls + Power Ball", "1 in 146,107,962"},
      {"5 Main Balls", "1 in 3,563,609"},
      {"4 Main Balls + Power Ball", "1 in 584,432"},
      {"4 Main Balls", "1 in 14,255"},
      {"3 Main Balls + Power Ball", "1 in 11,927"},
      {"2 Main Balls + Power Ball", "1 in 745"},
      {"3 Main Balls", "1 in 291"},
      {"1 Main Ball + Power Ball", "1 in 127"},
      {"No Main Balls + Power Ball", "1 in 69"}}},
    {"washington", "USA", "Washington Lotto", "USA: Washington Lotto",
     "",
     "To play, choose 6 numbers from a set of 49.",
     "picWashington", "31",
     {6, 1, 49, 0, 0, 0}, false, true,
     "1 in 54",
     {{"6 Main Balls", "1 in 13,983,816"},
      {"5 Main Balls", "1 in 54,201"},
      {"4 Main Balls", "1 in 1,032"},
      {"3 Main Balls", "1 in 57"}}},
    {"wisconsin", "USA", "Wisconsin Megabucks", "USA: Wisconsin Megabucks",
     "",
     "To play, choose 6 numbers from a set of 49.",
     "picWisconsin", "32",
     {6, 1, 49, 0, 0, 0}, false, true,
     "1 in 54",
     {{"6 Main Balls", "1 in 13,983,816"},
      {"5 Main Balls", "1 in 54,201"},
      {"4 Main Balls", "1 in 1,032"},
      {"3 Main Balls", "1 in 57"}}},
};
// clang-format on

TEST(Catalogue, EveryGameReadsExactlyItsValues) {
    // Builds the catalogue afresh so this test does not depend on what an earlier test left in the
    // globals.
    CreateLotteries();
    // A game added or dropped fails here, before any field is compared by position.
    ASSERT_EQ(gLotteries.size(), kExpected.size());
    for (std::size_t i = 0; i < kExpected.size(); ++i) {
        const ExpectedGame& want = kExpected[i];
        // Records are compared by position, so the order of kExpected is the catalogue order.
        const Lotto& got = *gLotteries[i];
        // Tags every failure below with the game's position counted from 1 and its key, for
        // example "position 2 euromillions".
        SCOPED_TRACE("position " + std::to_string(i + 1) + " " + want.key);
        EXPECT_EQ(got.Key(), want.key);
        EXPECT_EQ(got.Country(), want.country);
        EXPECT_EQ(got.Name(), want.name);
        EXPECT_EQ(got.Title(), want.title);
        // Besides the exact title, the title must be the country and the name joined by ": ", so
        // "UK" and "National Lotto" give "UK: National Lotto".
        EXPECT_EQ(got.Title(), got.Country() + ": " + got.Name());
        EXPECT_EQ(got.Description(), want.description);
        EXPECT_EQ(got.Rules(), want.rules);
        EXPECT_EQ(got.Picture(), want.picture);
        EXPECT_EQ(got.Logo(), want.logo);
        EXPECT_EQ(got.MainBalls(), want.numbers.mainBalls);
        EXPECT_EQ(got.MainLower(), want.numbers.mainLower);
        EXPECT_EQ(got.MainUpper(), want.numbers.mainUpper);
        EXPECT_EQ(got.ExtraBalls(), want.numbers.extraBalls);
        EXPECT_EQ(got.ExtraLower(), want.numbers.extraLower);
        EXPECT_EQ(got.ExtraUpper(), want.numbers.extraUpper);
        EXPECT_EQ(got.MainDuplicate(), want.mainDuplicate);
        EXPECT_EQ(got.SortBalls(), want.sortBalls);
        EXPECT_EQ(got.OddsOverall(), want.oddsOverall);
        // Match and Odds take tier numbers from 1 to kTierCount; past the tiers a game lists, both
        // must give "", so uklotto with five tiers must read empty from tier 6 on.
        for (int n = 1; n <= Lotto::kTierCount; ++n) {
            const auto tier = static_cast<std::size_t>(n - 1);
            // A tier beyond the table's list is expected empty rather than read past the vector's
            // end.
            const std::string match = tier < want.tiers.size() ? want.tiers[tier].match : "";
            const std::string odds = tier < want.tiers.size() ? want.tiers[tier].odds : "";
            EXPECT_EQ(got.Match(n), match) << "tier " << n;
            EXPECT_EQ(got.Odds(n), odds) << "tier " << n;
        }
        // No game draws before the program asks it to.
        for (int n = 1; n <= Lotto::kMainSlots; ++n) {
            // Every main slot, up to kMainSlots, must still hold 0 straight after creation.
            EXPECT_EQ(got.MainBall(n), 0);
        }
        // Only two extra slots are checked, the most extra balls any game in the table has.
        EXPECT_EQ(got.ExtraBall(1), 0);
        EXPECT_EQ(got.ExtraBall(2), 0);
    }
    // Creating the catalogue also sets the selected lottery to "Syndira", a text that matches no
    // title in the table.
    EXPECT_EQ(gSelectedLottery, "Syndira");
}

TEST(Catalogue, HandlesNameTheSameRecordsAsTheCollection) {
    CreateLotteries();
    for (const auto& lotto : gLotteries) {
        // gLotto takes the game's key and must return the same record object as the collection,
        // compared by pointer.
        const auto handle = gLotto(lotto->Key());
        // ASSERT stops this game's checks, since the reads below would go through a wrong or null
        // handle.
        ASSERT_EQ(handle, lotto) << lotto->Key();
        // A draw through the collection is seen through the handle.
        lotto->ReleaseBalls();
        // After the draw, every main slot read through the handle equals the one read through the
        // collection, the same object seen twice.
        for (int n = 1; n <= Lotto::kMainSlots; ++n) {
            EXPECT_EQ(handle->MainBall(n), lotto->MainBall(n));
        }
        // Slot 7 holds a drawn number or the filler, never the unset 0 (Play4 may draw 0
        // elsewhere).
        EXPECT_NE(handle->MainBall(Lotto::kMainSlots), 0) << lotto->Key();
    }
    // The first and last keys of the table map to the two ends of the collection.
    EXPECT_EQ(gLotto("uklotto"), gLotteries.front());
    EXPECT_EQ(gLotto("wisconsin"), gLotteries.back());
    // An unknown key and the empty key both give a null handle rather than a fault.
    EXPECT_EQ(gLotto("nosuchgame"), nullptr);
    EXPECT_EQ(gLotto(""), nullptr);
    // Keys are matched exactly, as the settings file stores them.
    EXPECT_EQ(gLotto("UKLOTTO"), nullptr);
}

TEST(Catalogue, CreatingAgainReplacesEveryRecord) {
    CreateLotteries();
    // Keeps the old handle and marks it with a draw and a changed selection, so each change can be
    // seen undone after rebuilding.
    const auto first = gLotto("powerball");
    first->ReleaseBalls();
    gSelectedLottery = "USA: Powerball";
    CreateLotteries();
    // The rebuilt record is a different object, and its first main slot is back at 0 although the
    // old record had drawn.
    EXPECT_NE(gLotto("powerball"), first);
    EXPECT_EQ(gLotto("powerball")->MainBall(1), 0);
    // Building twice does not add to the collection: it still holds 31 records, one per game.
    EXPECT_EQ(gLotteries.size(), 31U);
    // The selection set before rebuilding is reset to its starting text.
    EXPECT_EQ(gSelectedLottery, "Syndira");
}

TEST(Catalogue, IdentifyingTextsAreUnique) {
    CreateLotteries();
    using Read = const std::string& (Lotto::*)() const;
    const std::vector<std::pair<const char*, Read>> fields{
        {"Key", &Lotto::Key},         {"Name", &Lotto::Name}, {"Title", &Lotto::Title},
        {"Picture", &Lotto::Picture}, {"Logo", &Lotto::Logo},
    };
    for (const auto& [field, read] : fields) {
        // A fresh set for each field: texts need be unique only within one field, so one game's
        // Key may equal another's Name.
        std::set<std::string> seen;
        for (const auto& lotto : gLotteries) {
            // Calls the getter through the member pointer on the record the collection holds.
            const std::string& text = ((*lotto).*read)();
            EXPECT_FALSE(text.empty()) << field;
            // insert reports false for a text already seen, and the message then names the field
            // and the repeated text.
            EXPECT_TRUE(seen.insert(text).second) << field << " " << text;
        }
    }
}

} // namespace
} // namespace numbrio

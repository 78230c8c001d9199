// SPDX-License-Identifier: GPL-3.0-or-later
// Sources:
// - places at J2000 (to 0.01 s and 0.01"), proper motions and Hp magnitudes:
//   the Hipparcos new reduction, van Leeuwen F., 2007, A&A 474, 653
//   (CDS I/311), its positions of epoch J1991.25 carried to J2000 along the
//   proper motions;
// - parallaxes: the same reduction (I/311, hip2.dat); 0 for Acamar, Mirfak,
//   Elnath, Adhara, Avior, Suhail, Miaplacidus, Denebola, Gienah, Acrux,
//   Gacrux, Alkaid, Hadar, Menkent, Kochab, Atria, Sabik, Shaula, Eltanin,
//   Kaus Australis, Nunki, Peacock and Al Na'ir, whose I/311 records were not
//   at hand when the table was made: those stars are all farther than 10 pc,
//   whose annual parallax moves them less than 0.1", a sixtieth of the 0.1'
//   the altitudes are given to;
// - radial velocities, which Hipparcos does not measure: the Extended
//   Hipparcos Compilation, Anderson E. & Francis C., 2012, Astron. Lett. 38,
//   331 (CDS V/137D), where given; 0 for the stars above without a parallax
//   and for Ankaa, Schedar, Spica and Rigil Kentaurus, whose V/137D values
//   were not at hand either, for the same reason: within a century of J2000
//   the change of perspective they cause moves no star of the table by 0.2"
//   (Rigil Kentaurus, the nearest, most).
// The Russian names are the Russian marine almanac's (Морской астрономический
// ежегодник), the English ones the Nautical Almanac's.
#include "stars/catalogue.hpp"

#include <array>

namespace sunrise::stars {
namespace {

constexpr double kDegreesPerHour = 15.0;
constexpr double kSixty = 60.0;
constexpr double kSecondsPerUnit = 3600.0;

constexpr double hours(int h, int m, double s) {
  return (h + m / kSixty + s / kSecondsPerUnit) * kDegreesPerHour;
}
// sign: -1 south, +1 north (a -0 degrees would lose it).
constexpr double degrees(int sign, int d, int m, double s) {
  return sign * (d + m / kSixty + s / kSecondsPerUnit);
}

constexpr int N = 1;
constexpr int S = -1;

// clang-format off
constexpr std::array<CatalogueStar, kCatalogueSize> kStars = {{
  {"Alpheratz", "Альферац", 1, 677, hours(0, 8, 23.26), degrees(N, 29, 5, 25.55), 137.46, -163.44, 33.62, -10.10, 2.04},
  {"Ankaa", "Анкаа", 2, 2081, hours(0, 26, 17.05), degrees(S, 42, 18, 21.55), 233.05, -356.30, 38.50, 0, 2.55},
  {"Schedar", "Шедар", 3, 3179, hours(0, 40, 30.44), degrees(N, 56, 32, 14.39), 50.88, -32.13, 14.29, 0, 2.41},
  {"Diphda", "Дифда", 4, 3419, hours(0, 43, 35.37), degrees(S, 17, 59, 11.78), 232.55, 31.99, 33.86, 13.10, 2.21},
  {"Achernar", "Ахернар", 5, 7588, hours(1, 37, 42.85), degrees(S, 57, 14, 12.31), 87.00, -38.24, 23.39, 18.60, 0.42},
  {"Hamal", "Гамаль", 6, 9884, hours(2, 7, 10.41), degrees(N, 23, 27, 44.70), 188.55, -148.08, 49.56, -14.64, 2.17},
  {"Polaris", "Полярная", 0, 11767, hours(2, 31, 49.09), degrees(N, 89, 15, 50.79), 44.48, -11.85, 7.54, -16.42, 2.11},
  {"Acamar", "Акамар", 7, 13847, hours(2, 58, 15.68), degrees(S, 40, 18, 16.85), -52.89, 21.98, 0, 0, 2.94},
  {"Menkar", "Менкар", 8, 14135, hours(3, 2, 16.77), degrees(N, 4, 5, 23.06), -10.41, -76.85, 13.09, -26.08, 2.62},
  {"Mirfak", "Мирфак", 9, 15863, hours(3, 24, 19.37), degrees(N, 49, 51, 40.25), 23.75, -26.23, 0, 0, 1.90},
  {"Aldebaran", "Альдебаран", 10, 21421, hours(4, 35, 55.24), degrees(N, 16, 30, 33.49), 63.45, -188.94, 48.94, 54.26, 1.00},
  {"Rigel", "Ригель", 11, 24436, hours(5, 14, 32.27), degrees(S, 8, 12, 5.90), 1.31, 0.50, 3.78, 17.80, 0.19},
  {"Capella", "Капелла", 12, 24608, hours(5, 16, 41.36), degrees(N, 45, 59, 52.77), 75.25, -426.89, 76.20, 29.19, 0.24},
  {"Bellatrix", "Беллатрикс", 13, 25336, hours(5, 25, 7.86), degrees(N, 6, 20, 58.93), -8.11, -12.88, 12.92, 18.20, 1.55},
  {"Elnath", "Нат", 14, 25428, hours(5, 26, 17.51), degrees(N, 28, 36, 26.83), 22.76, -173.58, 0, 0, 1.62},
  {"Alnilam", "Альнилам", 15, 26311, hours(5, 36, 12.81), degrees(S, 1, 12, 6.91), 1.44, -0.78, 1.65, 27.30, 1.62},
  {"Betelgeuse", "Бетельгейзе", 16, 27989, hours(5, 55, 10.31), degrees(N, 7, 24, 25.43), 27.54, 11.30, 6.55, 21.91, 0.50},
  {"Canopus", "Канопус", 17, 30438, hours(6, 23, 57.11), degrees(S, 52, 41, 44.38), 19.93, 23.24, 10.55, 20.30, -0.55},
  {"Sirius", "Сириус", 18, 32349, hours(6, 45, 8.92), degrees(S, 16, 42, 58.02), -546.01, -1223.07, 379.21, -5.50, -1.09},
  {"Adhara", "Адара", 19, 33579, hours(6, 58, 37.55), degrees(S, 28, 58, 19.51), 3.24, 1.33, 0, 0, 1.42},
  {"Procyon", "Процион", 20, 37279, hours(7, 39, 18.12), degrees(N, 5, 13, 29.96), -714.59, -1036.80, 284.56, -2.70, 0.46},
  {"Pollux", "Поллукс", 21, 37826, hours(7, 45, 18.95), degrees(N, 28, 1, 34.32), -626.55, -45.80, 96.54, 3.23, 1.29},
  {"Avior", "Авиор", 22, 41037, hours(8, 22, 30.84), degrees(S, 59, 30, 34.14), -25.52, 22.06, 0, 0, 2.00},
  {"Suhail", "Сухайль", 23, 44816, hours(9, 7, 59.76), degrees(S, 43, 25, 57.33), -24.01, 13.52, 0, 0, 2.34},
  {"Miaplacidus", "Миаплацидус", 24, 45238, hours(9, 13, 11.98), degrees(S, 69, 43, 1.95), -156.47, 108.95, 0, 0, 1.66},
  {"Alphard", "Альфард", 25, 46390, hours(9, 27, 35.24), degrees(S, 8, 39, 30.96), -15.23, 34.37, 18.09, -4.70, 2.14},
  {"Regulus", "Регул", 26, 49669, hours(10, 8, 22.31), degrees(N, 11, 58, 1.95), -248.73, 5.59, 41.13, 5.90, 1.32},
  {"Dubhe", "Дубхе", 27, 54061, hours(11, 3, 43.67), degrees(N, 61, 45, 3.72), -134.11, -34.70, 26.54, -9.40, 1.95},
  {"Denebola", "Денебола", 28, 57632, hours(11, 49, 3.58), degrees(N, 14, 34, 19.41), -497.68, -114.67, 0, 0, 2.16},
  {"Gienah", "Гиенах", 29, 59803, hours(12, 15, 48.37), degrees(S, 17, 32, 30.95), -158.61, 21.86, 0, 0, 2.55},
  {"Acrux", "Акрукс", 30, 60718, hours(12, 26, 35.90), degrees(S, 63, 5, 56.73), -35.83, -14.86, 0, 0, 0.67},
  {"Gacrux", "Гакрукс", 31, 61084, hours(12, 31, 9.96), degrees(S, 57, 6, 47.57), 28.23, -265.08, 0, 0, 1.63},
  {"Alioth", "Алиот", 32, 62956, hours(12, 54, 1.75), degrees(N, 55, 57, 35.36), 111.91, -8.24, 39.51, -12.70, 1.75},
  {"Spica", "Спика", 33, 65474, hours(13, 25, 11.58), degrees(S, 11, 9, 40.75), -42.35, -30.67, 13.06, 0, 0.89},
  {"Alkaid", "Бенетнаш", 34, 67301, hours(13, 47, 32.44), degrees(N, 49, 18, 47.76), -121.17, -14.91, 0, 0, 1.80},
  {"Hadar", "Хадар", 35, 68702, hours(14, 3, 49.41), degrees(S, 60, 22, 22.93), -33.27, -23.16, 0, 0, 0.54},
  {"Menkent", "Менкент", 36, 68933, hours(14, 6, 40.95), degrees(S, 36, 22, 11.84), -520.53, -518.06, 0, 0, 2.22},
  {"Arcturus", "Арктур", 37, 69673, hours(14, 15, 39.67), degrees(N, 19, 10, 56.67), -1093.39, -2000.06, 88.83, -5.24, 0.11},
  {"Rigil Kentaurus", "Толиман", 38, 71683, hours(14, 39, 36.49), degrees(S, 60, 50, 2.37), -3679.25, 473.67, 754.81, 0, 0.14},
  {"Zubenelgenubi", "Зубен эль Генуби", 39, 72622, hours(14, 50, 52.71), degrees(S, 16, 2, 30.40), -105.68, -68.40, 43.03, -22.00, 2.79},
  {"Kochab", "Кохаб", 40, 72607, hours(14, 50, 42.33), degrees(N, 74, 9, 19.81), -32.61, 11.42, 0, 0, 2.20},
  {"Alphecca", "Гемма", 41, 76267, hours(15, 34, 41.27), degrees(N, 26, 42, 52.89), 120.27, -89.58, 43.46, 1.40, 2.22},
  {"Antares", "Антарес", 42, 80763, hours(16, 29, 24.46), degrees(S, 26, 25, 55.21), -12.11, -23.30, 5.89, -3.50, 0.98},
  {"Atria", "Атрия", 43, 82273, hours(16, 48, 39.90), degrees(S, 69, 1, 39.76), 17.99, -31.58, 0, 0, 2.07},
  {"Sabik", "Сабик", 44, 84012, hours(17, 10, 22.69), degrees(S, 15, 43, 29.66), 40.13, 99.17, 0, 0, 2.44},
  {"Shaula", "Шаула", 45, 85927, hours(17, 33, 36.52), degrees(S, 37, 6, 13.76), -8.53, -30.80, 0, 0, 1.52},
  {"Rasalhague", "Рас Альхаге", 46, 86032, hours(17, 34, 56.07), degrees(N, 12, 33, 36.13), 108.07, -221.57, 67.13, 11.70, 2.13},
  {"Eltanin", "Этамин", 47, 87833, hours(17, 56, 36.37), degrees(N, 51, 29, 20.02), -8.48, -22.79, 0, 0, 2.36},
  {"Kaus Australis", "Каус Аустралис", 48, 90185, hours(18, 24, 10.32), degrees(S, 34, 23, 4.62), -39.42, -124.20, 0, 0, 1.80},
  {"Vega", "Вега", 49, 91262, hours(18, 36, 56.34), degrees(N, 38, 47, 1.28), 200.94, 286.23, 130.23, -20.60, 0.09},
  {"Nunki", "Нунки", 50, 92855, hours(18, 55, 15.93), degrees(S, 26, 17, 48.21), 15.14, -53.43, 0, 0, 2.01},
  {"Altair", "Альтаир", 51, 97649, hours(19, 50, 47.00), degrees(N, 8, 52, 5.96), 536.23, 385.29, 194.95, -26.60, 0.83},
  {"Peacock", "Пикок", 52, 100751, hours(20, 25, 38.86), degrees(S, 56, 44, 6.32), 6.90, -86.02, 0, 0, 1.86},
  {"Deneb", "Денеб", 53, 102098, hours(20, 41, 25.92), degrees(N, 45, 16, 49.22), 2.01, 1.85, 2.31, -4.90, 1.30},
  {"Enif", "Эниф", 54, 107315, hours(21, 44, 11.16), degrees(N, 9, 52, 30.03), 26.92, 0.44, 4.73, 3.39, 2.55},
  {"Al Na'ir", "Альнаир", 55, 109268, hours(22, 8, 13.98), degrees(S, 46, 57, 39.51), 126.69, -147.47, 0, 0, 1.70},
  {"Fomalhaut", "Фомальгаут", 56, 113368, hours(22, 57, 39.05), degrees(S, 29, 37, 20.05), 328.95, -164.67, 129.81, 6.50, 1.18},
  {"Markab", "Маркаб", 57, 113963, hours(23, 4, 45.65), degrees(N, 15, 12, 18.96), 60.40, -41.30, 24.46, -2.70, 2.48},
}};
// clang-format on

}  // namespace

std::span<const CatalogueStar> navigationalStars() {
  return kStars;
}

}  // namespace sunrise::stars

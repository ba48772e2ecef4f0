// The sorted list of moving boxes answers box queries exactly as a scan of every box does, in
// item order, while the boxes move, at sizes on both sides of its whole-scan threshold.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/physics/SweepList.h"

namespace {

using Engine::Aabb;
using Engine::Vec3;

std::vector<int> Scan(const std::vector<Aabb>& boxes, const Aabb& query) {
  std::vector<int> out;
  for (size_t i = 0; i < boxes.size(); ++i)
    if (boxes[i].Overlaps(query)) out.push_back(static_cast<int>(i));
  return out;
}

std::vector<int> Swept(const Engine::SweepList& list, const Aabb& query) {
  std::vector<int> out;
  list.Overlapping(query, [&](int item) { out.push_back(item); });
  return out;
}

TEST(SweepList, FindsWhatAScanFindsWhileTheBoxesMove) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-4, 4), width(0.05f, 1.5f), step(-0.3f, 0.3f);
  const auto box = [&] {
    const Vec3 c{place(random), place(random) * 0.2f, place(random)};  // a pile: flat in y
    const Vec3 h{width(random), width(random), width(random)};
    return Aabb::FromMinMax(c - h * 0.5f, c + h * 0.5f);
  };
  for (size_t count : {0u, 5u, 24u, 25u, 140u}) {
    std::vector<Aabb> boxes;
    for (size_t i = 0; i < count; ++i) boxes.push_back(box());
    if (count > 3) {
      boxes[1] = Aabb::Empty();  // a shape that went
      boxes[2].min.x = std::nanf("");
      boxes[3] = Aabb::FromMinMax({-100, -1, -1}, {100, 1, 1});  // the widest sets how far back a query looks
    }
    Engine::SweepList list;
    list.Rebuild(boxes);
    for (int round = 0; round < 20; ++round) {
      for (int q = 0; q < 30; ++q) {
        const Aabb query = box();
        ASSERT_EQ(Swept(list, query), Scan(boxes, query)) << count << " boxes, round " << round;
      }
      for (size_t i = 4; i < boxes.size(); ++i) {  // every box moves a little
        const Vec3 d{step(random), step(random), step(random)};
        boxes[i] = Aabb::FromMinMax(boxes[i].min + d, boxes[i].max + d);
      }
      list.Update(boxes);
    }
    EXPECT_TRUE(Swept(list, Aabb::Empty()).empty());
  }
}

}  // namespace

#pragma once

#include <vector>

namespace tk::body {

/// A fixed number of default-created elements. A bad index throws std::out_of_range.
template <class Data>
class Table {
public:
    explicit Table(int count) : table(count) {}

    int Count() const { return static_cast<int>(table.size()); }
    Data& Get(int index) { return table.at(index); }
    const Data& Get(int index) const { return table.at(index); }
    void Set(int index, const Data& value) { Get(index) = value; }

    auto begin() { return table.begin(); }
    auto end() { return table.end(); }

private:
    std::vector<Data> table;
};

/// One table for each group.
template <class Data>
class TableGroup {
public:
    TableGroup(int groupSize, int elementsCount) : elementCount(elementsCount) {
        for (int group = 0; group < groupSize; ++group) tables.emplace_back(elementsCount);
    }

    int GroupSize() const { return static_cast<int>(tables.size()); }
    int ElementCount() const { return elementCount; }
    Data& Get(int group, int index) { return tables.at(group).Get(index); }
    const Data& Get(int group, int index) const { return tables.at(group).Get(index); }
    void Set(int group, int index, const Data& value) { Get(group, index) = value; }

private:
    std::vector<Table<Data>> tables;
    int elementCount;
};

}  // namespace tk::body

#pragma once
// The bill lines grid and the lines dataset follow each other's current row, so the line buttons
// act on the line the waiter touched and a new line shows as the current one.
class QAbstractItemView;

namespace core {
class DataSet;
}

namespace pos {

// The view's model must show the dataset's rows in their order; a null view or dataset links nothing.
void FollowCurrentLine(QAbstractItemView *view, core::DataSet *lines);

} // namespace pos

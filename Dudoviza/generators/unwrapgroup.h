// The plainest object that holds a result group: operations that build their result as a new
// group (the curve relief, the fisheye deformation) hand back this instead.
#pragma once

class CGItem;
class CGroupItem;

// An empty group is deleted (null); a group of one member is deleted and that member itself
// returned (not a copy); any other group comes back unchanged. Null stays null.
CGItem* UnwrapGroup(CGroupItem* pGroup);

// The numbers of the plotter's menus and items, shared by the menu builder
// and the command table. A menu's number is its place on the bar (1 =
// leftmost), an item's its place in the menu (1 = top).
#pragma once

enum MenuNumber {
  MenuFunction = 1,
  MenuView = 2,
  MenuIntegral = 3,
  MenuResearch = 4,
  MenuParameters = 5,
  MenuStyles = 6,
};

enum FunctionItem { ItemCreate = 1, ItemEdit = 2, ItemDelete = 3, ItemCopy = 4, Item3D = 5, ItemExit = 6 };
enum ViewItem { ItemShowFunction = 1, ItemRefresh = 2, ItemZoom = 3, ItemMoveTo = 4 };
// The item number is the integration rule.
enum IntegralItem { ItemRectangles = 1, ItemTrapezoids = 2, ItemSimpson = 3 };
enum ResearchItem {
  ItemResearch = 1,
  ItemTangent = 2,
  ItemAsymptotes = 3,
  ItemDerivative = 4,
  ItemAntiderivative = 5,
};
// One item per parameter letter; the item number is the ParamLetters index.
enum ParameterItem { ItemFirstParameter = 1, ItemLastParameter = 10 };
enum StylesItem { ItemChangeLanguage = 1, ItemChangeStyle = 2 };

! echo a
  b;
TERMINATE;

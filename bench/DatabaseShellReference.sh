#!/usr/bin/env bash
# The reference for the database benchmarks: the same queries, on the same
# files, run by the sqlite3 shell. Run the benchmarks first with the files kept:
#   PIXMOSA_BENCH_DIR=/tmp/pixmosa-bench build/bin/pixmosa_bench --benchmark_filter=BM_Database
#   bench/DatabaseShellReference.sh /tmp/pixmosa-bench
# Prints the mean wall time of each query over the runs, in milliseconds. A
# second argument runs one of them only: open, read, smart, search or insert
# (the database benchmarks run smart and search beside their own queries).
set -euo pipefail
dir="${1:?the folder the benchmarks kept their libraries in}"
only="${2:-}"
runs="${RUNS:-20}"
small="$dir/Library10000.libPixmosa/Database/PixmosaDatabase.db"
large="$dir/Library100000.libPixmosa/Database/PixmosaDatabase.db"

# Mean of the shell's "Run Time: real" lines over the statements of one run
# times the runs, in milliseconds per run.
timed() {
  local file="$1" sql="$2"
  { echo ".timer on"; echo ".output /dev/null"; for _ in $(seq "$runs"); do echo "$sql"; done; } \
    | sqlite3 "$file" | awk -v runs="$runs" '/^Run Time/ { total += $4 } END { printf "%.1f\n", total * 1000 / runs }'
}

# The same with a new shell, and so a new connection with an empty page
# cache, for each run: what opening a library costs.
timed_fresh() {
  local file="$1" sql="$2"
  for _ in $(seq "$runs"); do
    { echo ".timer on"; echo ".output /dev/null"; echo "$sql"; } | sqlite3 "$file"
  done | awk -v runs="$runs" '/^Run Time/ { total += $4 } END { printf "%.1f\n", total * 1000 / runs }'
}

# Whether the reference of that name is to run.
wanted() {
  [ -z "$only" ] || [ "$only" = "$1" ]
}

open_sql="SELECT DatabaseVersion FROM KelvanoInfo; SELECT PredefinedCollectionVersion FROM KelvanoInfo; \
SELECT * FROM DatabaseInfo; SELECT * FROM Collections; \
$(for i in 1 2 3 4 5 6 7; do printf "SELECT SmartFilter, SmartFilterOption, SmartFilterValue FROM SmartRules WHERE CollectionKey = 'Collection%d'; " "$i"; done) \
SELECT DocumentKey FROM Documents WHERE ( DocumentMediaType = 0 ) AND DocumentIsInTrash = 0 ORDER BY DocumentCreationDate DESC;"
if wanted open; then
  echo "open (10,000 documents, new connection, file in the page cache): $(timed_fresh "$small" "$open_sql") ms"
  echo "open (10,000 documents, the same queries again on one connection): $(timed "$small" "$open_sql") ms"
fi

# Every document's row and side rows, one document at a time.
if wanted read; then
  keys=$(sqlite3 "$small" "SELECT DocumentKey FROM Documents")
  per_document=$(for key in $keys; do
    printf "SELECT * FROM Documents WHERE DocumentKey = '%s'; SELECT PublishType FROM Export WHERE DocumentKey = '%s'; " "$key" "$key"
    printf "SELECT SiteId, UploadURL FROM UploadURL WHERE DocumentKey = '%s'; SELECT Tag FROM Tags WHERE DocumentKey = '%s';\n" "$key" "$key"
  done)
  RUNS=1 timed "$small" "$per_document" | sed 's/^/read every document info (10,000): /; s/$/ ms/'
fi

smart="SELECT DocumentKey FROM Documents WHERE ( DocumentName LIKE '%capture%' ESCAPE '\\' AND DocumentMediaType = 0 \
AND date(DocumentCreationDate) BETWEEN date('now', 'localtime', '-7 day') AND date('now', 'localtime') ) \
AND DocumentIsInTrash = 0 ORDER BY DocumentCreationDate DESC;"
if wanted smart; then
  echo "smart collection, three rules (100,000 documents): $(timed "$large" "$smart") ms"
fi

search="SELECT DocumentKey FROM Documents WHERE ( DocumentTitle LIKE '%report%' ESCAPE '\\' ) AND DocumentKey IN \
(SELECT DocumentKey FROM CollectionDocRelation WHERE CollectionKey = 'Collection1') AND DocumentIsInTrash = 0 \
ORDER BY DocumentCreationDate DESC;"
if wanted search; then
  echo "text search (100,000 documents): $(timed "$large" "$search") ms"
fi

# 1,000 documents with their side rows, one statement each, in one transaction,
# into a new database of the same schema.
if wanted insert; then
  insert_db="$dir/ShellInsert.db"
  rm -f "$insert_db"
  sqlite3 "$small" .schema | sqlite3 "$insert_db"
  inserts=$(awk 'BEGIN {
  print "BEGIN TRANSACTION;"
  for (i = 0; i < 1000; i++) {
    printf "INSERT INTO Documents VALUES (\047Document%d\047, \047Report %d\047, %d, 0, \0472024-05-01 10:00:00.000\047, %d, \047Notes on capture %d\047, \047\047, %d, %d, \047\047, \047{1440, 900}\047, -1, \047\047, \047\047, \047pixmosa\047);\n", i, i, i % 5, i % 2, i, (i % 5 == 0), (i % 10 == 0)
    if (i % 5 == 0) printf "INSERT INTO Tags VALUES (\047Document%d\047, \047Red\047);\n", i
    if (i % 10 == 0) printf "INSERT INTO Export VALUES (\047Document%d\047, %d);\n", i, i % 14
    if (i % 20 == 0) printf "INSERT INTO UploadURL VALUES (\047Document%d\047, \0477\047, \047https://files.example/%d\047);\n", i, i
  }
  print "END TRANSACTION;"
}')
  start=$(date +%s%N)
  echo "$inserts" | sqlite3 "$insert_db"
  echo "insert 1,000 documents in one transaction: $(( ($(date +%s%N) - start) / 1000000 )) ms (whole shell run)"
fi

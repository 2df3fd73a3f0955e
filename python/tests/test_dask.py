"""The module in a Dask cluster of worker processes: results travel back pickled and
equal those of a parse in this process."""
import glob
import os

import pytest

import db2parse

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def scripts():
    # The shared collection of public DB2 scripts beside the source tree, else our examples.
    corpus = os.environ.get("DB2PARSE_CORPUS") or os.path.join(ROOT, "..", "shared", "corpus")
    found = sorted(glob.glob(os.path.join(corpus, "**", "*.sql"), recursive=True) +
                   glob.glob(os.path.join(corpus, "**", "*.db2"), recursive=True))
    return found or sorted(glob.glob(os.path.join(ROOT, "examples", "*.sql")))


def test_local_cluster_over_the_public_scripts():
    pytest.importorskip("dask")
    distributed = pytest.importorskip("distributed")
    paths = scripts()
    assert paths
    with distributed.LocalCluster(n_workers=2, threads_per_worker=2, processes=True, dashboard_address=None,
                                  silence_logs=40) as cluster, distributed.Client(cluster) as client:
        futures = client.map(db2parse.check_file, paths, pure=False)
        results = client.gather(futures)
    assert results == [db2parse.check_file(p) for p in paths]
    assert sum(len(r.statements) for r in results) > len(paths)

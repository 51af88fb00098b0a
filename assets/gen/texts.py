"""Placeholder until this part of the data lands."""


def write_all(out):
    pass
